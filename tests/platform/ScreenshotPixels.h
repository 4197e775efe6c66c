#pragma once
// Reads a screenshot PNG back for pixel checks: saves the renderer's last
// captured frame to a temporary file and decodes it with SDL_image.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/device/Device.h"
#include "platform/SdlHandles.h"

namespace kagi::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class ScreenshotPixels {
public:
    /// Saves `renderer`'s screenshot and loads it; Valid() is false when either step fails.
    explicit ScreenshotPixels(Renderer& renderer) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("kagi-shot-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter_++) + ".png");
        saved_ = renderer.SaveScreenshot(file);
        if (!saved_) return;
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        std::filesystem::remove(file);
        if (loaded == nullptr) return;
        surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    bool Valid() const { return saved_ && surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    /// Pixel at (x, y).
    Rgba At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    static inline int counter_ = 0;
    bool saved_ = false;
    SurfacePtr surface_;
};

/// Expects each channel of `actual` within `tolerance` of (r, g, b).
inline void ExpectRgb(Rgba actual, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(actual.r, r, tolerance);
    EXPECT_NEAR(actual.g, g, tolerance);
    EXPECT_NEAR(actual.b, b, tolerance);
}

}  // namespace kagi::test
