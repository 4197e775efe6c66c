/*
 * Turns an image into one draw item: a plain fill without a sprite, otherwise the whole texture,
 * optionally fitted to its aspect ratio. BuildDraws and PictureScale share FitAspect, so the
 * reported scale follows the same fit as the drawing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace kagi {

Rect Image::FitAspect(const Rect& box, PixelSize picture) {
    if (picture.w <= 0 || picture.h <= 0 || box.Empty()) return box;
    const float aspect = static_cast<float>(picture.w) / static_cast<float>(picture.h);
    // A 100 x 100 picture in a 200 x 100 box has aspect 1 against 2, so it becomes 100 wide and
    // moves in by 50.
    if (box.w / box.h > aspect) {
        const float w = box.h * aspect;
        return {box.x + (box.w - w) * 0.5f, box.y, w, box.h};
    }
    const float h = box.w / aspect;
    return {box.x, box.y + (box.h - h) * 0.5f, box.w, h};
}

float Image::PictureScale(Vec2 box, PixelSize picture, bool fit) {
    if (picture.w <= 0 || picture.h <= 0 || box.x <= 0.0f || box.y <= 0.0f) return 0.0f;
    const Rect drawn = fit ? FitAspect({0.0f, 0.0f, box.x, box.y}, picture) : Rect{0.0f, 0.0f, box.x, box.y};
    // The ratios agree when fitted; stretched, the larger counts: 100 x 100 over 200 x 100 gives
    // 2.
    return std::max(drawn.w / static_cast<float>(picture.w), drawn.h / static_cast<float>(picture.h));
}

float Image::PictureScale() const {
    if (!sprite) return 0.0f;
    const Rect rect = RectTransform::RectOf(gameObject());
    return PictureScale({rect.w, rect.h}, sprite->Size(), preserveAspect);
}

void Image::BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) {
    DrawItem item;
    item.tint = DrawColor(alpha);
    item.dst = context.scaler.ToScreen(rect);
    if (!sprite) {
        item.kind = DrawKind::Fill;
        out.Add(item);
        return;
    }
    item.kind = DrawKind::Texture;
    item.source = &sprite->GetTexture();
    // The version makes items compare unequal after a content change, even when the source pointer
    // is the same.
    item.version = sprite->GetTexture().Version();
    item.src = {0.0f, 0.0f, 1.0f, 1.0f};
    if (preserveAspect) item.dst = FitAspect(item.dst, sprite->Size());
    // A positive z rotation turns the picture counter-clockwise on screen.
    item.angle = -gameObject().transform.WorldRotationZ();
    out.Add(item);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Inherits<Graphic>().Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace kagi
