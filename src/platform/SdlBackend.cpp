#include "platform/SdlBackend.h"

#include <string>

#include "engine/log/Log.h"
#include "platform/HeadlessAudio.h"
#include "platform/RendererSelection.h"
#include "platform/SdlAudio.h"

namespace kagi {
namespace {

constexpr const char* kWhatToDo = "Run the game on a desktop session with a display, or start it with --headless.";

// SDL falls back to its invisible "offscreen" or "dummy" video drivers when
// no display answers; a window there would show nothing, so those count as
// no display unless SDL_VIDEODRIVER asked for them.
bool InvisibleVideoDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr) return true;
    const std::string driver = current;
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested == nullptr || driver != requested;
}

// libwayland writes "XDG_RUNTIME_DIR is invalid or not set in the
// environment" to standard error when SDL tries its Wayland driver without
// that folder, where Wayland cannot connect anyway, before the game's own
// clear message. There SDL is given every video driver but Wayland, in its
// own order. Nothing changes where SDL_VIDEODRIVER names the drivers.
void SkipWaylandWithoutItsRuntimeFolder() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((runtime != nullptr && runtime[0] == '/') || (wayland != nullptr && wayland[0] == '/')) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name != "wayland") others += (others.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->Start(options)) return nullptr;
    return backend;
}

bool SdlBackend::Start(const BackendOptions& options) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // Touches are handled as touches; no mouse events made from them and no touches made from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SkipWaylandWithoutItsRuntimeFolder();
#if defined(__EMSCRIPTEN__)
    // In a page the window is sized in canvas pixels (the page picks how
    // many per CSS pixel, kagi-page.js): SDL's own high-DPI canvas would draw
    // its surface at CSS size.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No display available (") + SDL_GetError() + "). " + kWhatToDo);
        return false;
    }
    videoStarted_ = true;
    if (InvisibleVideoDriver()) {
        Log::Error(std::string("No display available (SDL found only the video driver \"") +
                   (SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none") + "\"). " +
                   kWhatToDo);
        return false;
    }
    window_ = SdlWindow::Open(options.windowTitle, options.windowPlace);
    if (window_ == nullptr) {
        Log::Error(kWhatToDo);
        return false;
    }
    RendererSelection selection = CreateWindowRenderer(window_->Handle(), options.renderer);
    if (selection.renderer == nullptr) {
        Log::Error(std::string("No renderer for the window. ") + kWhatToDo);
        return false;
    }
    rendererName_ = selection.name;
    Log::Info("Renderer: " + selection.name +
              (selection.glRenderer.empty() ? std::string() : " (OpenGL: " + selection.glRenderer + ")"));
    // The software renderer draws into the window's own surface, which keeps
    // the last frame: the UI may then redraw only what changed.
    renderer_ = std::make_unique<SdlRenderer>(std::move(selection.renderer), selection.name == "software");

    audio_ = SdlAudio::Open();
    if (audio_ == nullptr) audio_ = std::make_unique<HeadlessAudio>(false);
    fonts_ = std::make_unique<SdlFontLibrary>();
    services_ = std::make_unique<PlatformServices>(options.platform, PlatformServices::UrlAction::Launch, true);

    device_.renderer = renderer_.get();
    device_.audio = audio_.get();
    device_.window = window_.get();
    device_.services = services_.get();
    device_.fonts = fonts_.get();
    device_.headless = false;
    return true;
}

SdlBackend::~SdlBackend() {
    services_.reset();
    fonts_.reset();
    audio_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace kagi
