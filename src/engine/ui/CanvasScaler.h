#pragma once
// Maps a canvas onto the drawing surface: the canvas is scaled uniformly to
// fit (scale = min(surface w / canvas w, surface h / canvas h)) and centred;
// the rest of the surface is letterbox bars.

#include "engine/device/Device.h"
#include "engine/math/Math.h"

namespace kagi {

struct CanvasScaler {
    float scale = 1.0f;  ///< surface pixels per canvas unit
    Vec2 offset;         ///< surface position of the canvas's top-left corner, pixels
    Vec2 canvasSize{1080.0f, 1920.0f};

    /// The fit of a canvas of `canvasSize` units on a surface of `surface` pixels.
    static CanvasScaler Fit(Vec2 canvasSize, PixelSize surface);

    /// Canvas point to surface pixels.
    Vec2 ToScreen(Vec2 canvasPoint) const { return offset + canvasPoint * scale; }
    /// Canvas rectangle to surface pixels.
    Rect ToScreen(const Rect& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
    /// Surface pixels to a canvas point.
    Vec2 ToCanvas(Vec2 screenPoint) const;
    /// The canvas area on the surface, pixels.
    Rect ScreenArea() const { return ToScreen(Rect{0.0f, 0.0f, canvasSize.x, canvasSize.y}); }
};

}  // namespace kagi
