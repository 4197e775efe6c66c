#pragma once
// The window of headless runs: there is none. No events arrive (the driver
// injects input into the engine itself), the drawable is the offscreen
// surface, and time does not pass here (the driver steps frames itself).

#include <vector>

#include "engine/device/Device.h"

namespace kagi {

class HeadlessWindow final : public Window {
public:
    /// A window whose drawable is `size` pixels.
    explicit HeadlessWindow(PixelSize size) : size_(size) {}

    /// Appends nothing.
    void PollEvents(std::vector<InputEvent>&) override {}
    /// The offscreen surface size given at construction.
    PixelSize DrawableSize() const override { return size_; }
    /// Does nothing.
    void ToggleFullscreen() override {}
    /// Always 0.
    double Seconds() const override { return 0.0; }
    /// Returns at once.
    void WaitUntil(double) override {}

private:
    PixelSize size_;
};

}  // namespace kagi
