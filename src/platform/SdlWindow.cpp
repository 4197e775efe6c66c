#include "platform/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/log/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace kagi {
namespace {

// Reference DPI of a display at scale 1.
constexpr float kBaseDpi = 96.0f;
constexpr float kMaxDpiScale = 4.0f;
constexpr PixelSize kMinimumSize{180, 320};

// A failed or zero reading counts as scale 1. 144 dpi gives 1.5, 72 dpi is raised to 1, and 480
// dpi is cut from 5 to 4.
float DisplayDpiScale(int display) {
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return 1.0f;
    return std::clamp(dpi / kBaseDpi, 1.0f, kMaxDpiScale);
}

PixelSize UsableBounds(int display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return {};
    return {bounds.w, bounds.h};
}

}  // namespace

PixelSize SdlWindow::FitWindowSize(PixelSize usable, float dpiScale) {
    const float scale = std::max(dpiScale, 1.0f);
    float w = static_cast<float>(BASE_SIZE.w) * scale;
    float h = static_cast<float>(BASE_SIZE.h) * scale;
    if (usable.w > 0 && usable.h > 0) {
        const float fit = std::min(
            {1.0f, static_cast<float>(usable.w) * SCREEN_SHARE / w, static_cast<float>(usable.h) * SCREEN_SHARE / h});
        w *= fit;
        h *= fit;
    }
    return {std::max(kMinimumSize.w, static_cast<int>(std::lround(w))),
            std::max(kMinimumSize.h, static_cast<int>(std::lround(h)))};
}

bool SdlWindow::IsOnSomeDisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays) {
    if (place.w < kMinimumSize.w || place.h < kMinimumSize.h) return false;
    const int grabX = place.x + place.w / 2;
    const int grabY = place.y;
    for (const WindowPlace& d : displays) {
        const bool grabbable = grabX >= d.x && grabX < d.x + d.w && grabY >= d.y && grabY < d.y + d.h;
        if (grabbable && place.w <= d.w && place.h <= d.h) return true;
    }
    return false;
}

std::optional<WindowPlace> SdlWindow::Place() const {
    if ((SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        return std::nullopt;
    }
    WindowPlace place;
    SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
    SDL_GetWindowSize(window_.get(), &place.w, &place.h);
    // An X11 window manager places a new window by its frame, while the
    // position read here is the inside's: kept as the frame's, the window
    // opens where it was left instead of creeping down by its title bar at
    // every start.
    int top = 0;
    int left = 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11" &&
        SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
        place.x -= left;
        place.y -= top;
    }
    return place;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, const std::optional<WindowPlace>& place) {
    const PixelSize size = FitWindowSize(UsableBounds(0), DisplayDpiScale(0));
    WindowPlace at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h};
    if (place) {
        std::vector<WindowPlace> displays;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(d, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
        if (IsOnSomeDisplay(*place, displays)) {
            at = *place;
        } else {
            Log::Info("The window's saved place lies on no display; it opens at its default place");
        }
    }
#if defined(__EMSCRIPTEN__)
    // The page sized the canvas's backing store before the program started
    // (kagi-page.js); SDL makes a new window the canvas's CSS size, which
    // would have the first screen's pictures decoded for the wrong size.
    PixelSize page;
    emscripten_get_canvas_element_size("#canvas", &page.w, &page.h);
#endif
    WindowPtr window(
        SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window == nullptr) {
        Log::Error(std::string("Window cannot be created: ") + SDL_GetError());
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    if (page.w > 0 && page.h > 0) SDL_SetWindowSize(window.get(), page.w, page.h);
#endif
    SDL_SetWindowMinimumSize(window.get(), kMinimumSize.w, kMinimumSize.h);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(window)));
}

SdlWindow::SdlWindow(WindowPtr window)
    : window_(std::move(window)),
      startCounter_(SDL_GetPerformanceCounter()),
      counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

void SdlWindow::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // F11 never reaches input_; its repeats are dropped too, so holding the key toggles once.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (event.key.repeat == 0) ToggleFullscreen();
            continue;
        }
        // Sizes are read again for each event, since a toggle earlier in this loop may have
        // changed them.
        input_.Translate(event, WindowSize(), DrawableSize(), out);
    }
}

PixelSize SdlWindow::DrawableSize() const {
    PixelSize size;
    // Without a renderer, or when its query fails, the window's own pixel size is used.
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_.get())) {
        if (SDL_GetRendererOutputSize(renderer, &size.w, &size.h) == 0) return size;
    }
    SDL_GetWindowSizeInPixels(window_.get(), &size.w, &size.h);
    return size;
}

void SdlWindow::ToggleFullscreen() {
    // The desktop flag includes the SDL_WINDOW_FULLSCREEN bit, so this test matches either
    // fullscreen mode.
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("Fullscreen cannot be toggled: ") + SDL_GetError());
    }
}

bool SdlWindow::Resize(PixelSize size) {
    if (size.w <= 0 || size.h <= 0) return false;
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_SetWindowFullscreen(window_.get(), 0);
    }
    // The window is sized in points; a high-DPI drawable has more pixels than points.
    const PixelSize points = WindowSize();
    const PixelSize pixels = DrawableSize();
    // Points per pixel: 800 points over 1600 pixels is 0.5, so a request for 1000 pixels sets 500
    // points.
    const float sx = pixels.w > 0 ? static_cast<float>(points.w) / static_cast<float>(pixels.w) : 1.0f;
    const float sy = pixels.h > 0 ? static_cast<float>(points.h) / static_cast<float>(pixels.h) : 1.0f;
    SDL_SetWindowSize(window_.get(), static_cast<int>(std::lround(static_cast<float>(size.w) * sx)),
                      static_cast<int>(std::lround(static_cast<float>(size.h) * sy)));
    return true;
}

double SdlWindow::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterFrequency_;
}

void SdlWindow::WaitUntil(double seconds) {
    // Sleep in whole milliseconds and never spin: an idle screen must cost
    // next to no CPU. The loop measures each frame's real length, so waking
    // up to a millisecond early or late only shifts the next frame a little.
    const double remaining = seconds - Seconds();
    // Also catches times already past, whose negative remainder must not be cast to Uint32.
    if (remaining < 0.001) return;
    SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

void SdlWindow::Yield() {
#if defined(__EMSCRIPTEN__)
    if (Seconds() - lastYield_ < YIELD_SECONDS) return;
    emscripten_sleep(0);
    lastYield_ = Seconds();
#endif
}

PixelSize SdlWindow::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_.get(), &size.w, &size.h);
    return size;
}

}  // namespace kagi
