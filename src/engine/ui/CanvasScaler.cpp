/*
 * Fits a canvas centred on a surface with one uniform scale, and maps surface points back by
 * removing the offset before dividing by that scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace kagi {

CanvasScaler CanvasScaler::Fit(Vec2 canvasSize, PixelSize surface) {
    CanvasScaler s;
    s.canvasSize = canvasSize;
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f || surface.w <= 0 || surface.h <= 0) return s;
    const float w = static_cast<float>(surface.w);
    const float h = static_cast<float>(surface.h);
    s.scale = std::min(w / canvasSize.x, h / canvasSize.y);
    // Half the spare space goes before the canvas: 1080x1920 on 1080x2400 gives scale 1 and offset
    // (0, 240).
    s.offset = {(w - canvasSize.x * s.scale) * 0.5f, (h - canvasSize.y * s.scale) * 0.5f};
    return s;
}

Vec2 CanvasScaler::ToCanvas(Vec2 screenPoint) const {
    if (scale <= 0.0f) return {};
    return {(screenPoint.x - offset.x) / scale, (screenPoint.y - offset.y) / scale};
}

}  // namespace kagi
