/*
 * Builds the offscreen renderer first and the backend around it, so a failed surface gives null
 * and no half-built backend.
 */
#include "platform/HeadlessBackend.h"

namespace kagi {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(const BackendOptions& options) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(options.headlessSize, OFFSCREEN_CAPACITY);
    if (renderer == nullptr) return nullptr;
    return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(options, std::move(renderer)));
}

HeadlessBackend::HeadlessBackend(const BackendOptions& options, std::unique_ptr<SdlRenderer> renderer)
    : renderer_(std::move(renderer)),
      audio_(true),
      window_(options.headlessSize, [this](PixelSize size) { return renderer_->ResizeOffscreen(size); }),
      services_(options.platform, PlatformServices::UrlAction::Record, false) {
    // Device gets plain pointers to members, and the resize callback above captures this; both
    // rely on the backend staying at one address, which its deleted copy operations ensure.
    device_.renderer = renderer_.get();
    device_.audio = &audio_;
    device_.window = &window_;
    device_.services = &services_;
    device_.fonts = &fonts_;
    device_.headless = true;
}

HeadlessBackend::~HeadlessBackend() = default;

}  // namespace kagi
