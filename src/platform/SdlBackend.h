#pragma once
// The backend of a real run: an SDL window with its renderer, SDL_mixer audio
// (silent when no sound card opens), SDL_ttf fonts and services that open
// URLs in the browser.

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/PlatformServices.h"
#include "platform/SdlFontLibrary.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlWindow.h"

namespace kagi {

class SdlBackend final : public Backend {
public:
    /// Starts SDL video, opens the window and makes its renderer per
    /// `options.renderer`; null (error logged, saying what to do) when SDL
    /// video, the window or any renderer fails.
    static std::unique_ptr<SdlBackend> Create(const BackendOptions& options);
    ~SdlBackend() override;

    /// SDL driver name of the renderer in use ("opengl", "software", ...).
    const std::string& RendererName() const { return rendererName_; }

private:
    SdlBackend() = default;
    bool Start(const BackendOptions& options);

    // Declaration order is teardown order reversed: the window goes after
    // its renderer, SDL itself after everything (see the destructor).
    bool videoStarted_ = false;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<SdlFontLibrary> fonts_;
    std::unique_ptr<PlatformServices> services_;
    std::string rendererName_;
};

}  // namespace kagi
