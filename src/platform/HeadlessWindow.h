#pragma once
// The window of headless runs: there is none. No events arrive but the
// Resize that follows a Resize request (the driver injects input into the
// engine itself), the drawable is the offscreen surface, and time does not
// pass here (the driver steps frames itself).

#include <functional>
#include <utility>
#include <vector>

#include "engine/device/Device.h"

namespace kagi {

class HeadlessWindow final : public Window {
public:
    /// Resizes the offscreen surface; false when it cannot take the size.
    using SurfaceResizer = std::function<bool(PixelSize)>;

    /// A window whose drawable is `size` pixels; `resizer` (may be empty: no
    /// resizing) changes the offscreen surface along with it.
    explicit HeadlessWindow(PixelSize size, SurfaceResizer resizer = {}) : size_(size), resizer_(std::move(resizer)) {}

    /// Appends the Resize event of a resize since the last call, if any.
    void PollEvents(std::vector<InputEvent>& out) override {
        if (!resized_) return;
        resized_ = false;
        InputEvent resize;
        resize.type = InputEventType::Resize;
        resize.position = {static_cast<float>(size_.w), static_cast<float>(size_.h)};
        out.push_back(resize);
    }
    /// The offscreen surface size.
    PixelSize DrawableSize() const override { return size_; }
    /// Does nothing.
    void ToggleFullscreen() override {}
    /// Resizes the offscreen surface at once; the Resize event comes with the next poll.
    bool Resize(PixelSize size) override {
        if (size.w <= 0 || size.h <= 0 || !resizer_ || !resizer_(size)) return false;
        size_ = size;
        resized_ = true;
        return true;
    }
    /// Always 0.
    double Seconds() const override { return 0.0; }
    /// Returns at once.
    void WaitUntil(double) override {}

private:
    PixelSize size_;
    SurfaceResizer resizer_;
    bool resized_ = false;
};

}  // namespace kagi
