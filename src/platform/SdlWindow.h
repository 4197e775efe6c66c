#pragma once
// The game window: portrait, resizable, high-DPI aware (drawn at drawable
// size so text stays sharp). Its default size is 540x960 scaled by the
// display's DPI, shrunk to fit the usable screen at 9:16. F11 toggles desktop
// fullscreen here (the key is not passed on); closing the window gives a Quit event.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "platform/SdlHandles.h"
#include "platform/SdlInputTranslator.h"

namespace kagi {

class SdlWindow final : public Window {
public:
    /// Logical default size before DPI scaling, points.
    static constexpr PixelSize BASE_SIZE{540, 960};
    /// Share of the usable screen the default window may take.
    static constexpr float SCREEN_SHARE = 0.9f;

    /// Opens the window at `place` when it lies on a display
    /// (IsOnSomeDisplay), else at the default size, centred; needs SDL video
    /// initialised. Null with an error logged on failure.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, const std::optional<WindowPlace>& place = {});

    /// The SDL window (for making its renderer).
    SDL_Window* Handle() const { return window_.get(); }

    void PollEvents(std::vector<InputEvent>& out) override;
    /// Output size of the window's renderer, or the window's pixel size before one exists.
    PixelSize DrawableSize() const override;
    /// Switches between windowed and desktop fullscreen.
    void ToggleFullscreen() override;
    /// Leaves fullscreen and sets the window size so that its drawable is about `size` pixels.
    bool Resize(PixelSize size) override;
    double Seconds() const override;
    /// Sleeps until Seconds() reaches `seconds`; returns at once if it already has.
    void WaitUntil(double seconds) override;
    /// In a browser page: hands control back to the browser (which then
    /// shows the canvas) once YIELD_SECONDS have passed since it last had
    /// it, so frames run back to back as fast as the page can draw them.
    /// Nothing on the desktop.
    void Yield() override;
    /// Longest stretch a driven page keeps the browser waiting, seconds.
    static constexpr double YIELD_SECONDS = 0.016;

    /// Default window size: BASE_SIZE times `dpiScale` (at least 1), shrunk
    /// to SCREEN_SHARE of `usable` keeping 9:16. Points.
    static PixelSize FitWindowSize(PixelSize usable, float dpiScale);
    /// Whether a window at `place` can be used on `displays` (their bounds,
    /// points): it is at least the minimum size, no larger than the display
    /// its title bar is on, and the middle of its top edge (where it is
    /// dragged) lies on one of them. A place left from a display since
    /// unplugged or shrunk is refused.
    static bool IsOnSomeDisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays);
    /// The window's place while not full screen.
    std::optional<WindowPlace> Place() const override;

private:
    explicit SdlWindow(WindowPtr window);
    PixelSize WindowSize() const;

    WindowPtr window_;
    [[maybe_unused]] double lastYield_ = 0.0;  ///< Seconds() when the browser last had control (a page only)
    SdlInputTranslator input_;
    Uint64 startCounter_ = 0;
    double counterFrequency_ = 1.0;
};

}  // namespace kagi
