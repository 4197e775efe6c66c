#pragma once
// The backend of runs without a display or sound card: a software renderer
// on an offscreen surface (drawn only on screenshot frames), recording audio,
// a window that delivers no events, URLs recorded instead of opened. Needs no
// SDL video or audio driver.

#include <memory>

#include "platform/Backend.h"
#include "platform/HeadlessAudio.h"
#include "platform/HeadlessWindow.h"
#include "platform/PlatformServices.h"
#include "platform/SdlFontLibrary.h"
#include "platform/SdlRenderer.h"

namespace kagi {

class HeadlessBackend final : public Backend {
public:
    /// Largest drawable the headless window can be resized to, pixels (the
    /// offscreen surface is made this large, or as large as the start size).
    static constexpr PixelSize OFFSCREEN_CAPACITY{2048, 2048};

    /// Uses `options.headlessSize` and `options.platform`; null (error logged)
    /// when the offscreen surface cannot be made.
    static std::unique_ptr<HeadlessBackend> Create(const BackendOptions& options);
    ~HeadlessBackend() override;

    /// The concrete devices, for tests and the scripted driver.
    SdlRenderer& OffscreenRenderer() { return *renderer_; }
    HeadlessAudio& RecordingAudio() { return audio_; }
    PlatformServices& RecordingServices() { return services_; }

private:
    HeadlessBackend(const BackendOptions& options, std::unique_ptr<SdlRenderer> renderer);

    SdlFontLibrary fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    HeadlessAudio audio_;
    HeadlessWindow window_;
    PlatformServices services_;
};

}  // namespace kagi
