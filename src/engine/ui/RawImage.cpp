/*
 * Emits one textured draw item for a raw image, or none when no texture is set.
 */
#include "engine/scene/Registry.h"
#include "engine/ui/RawImage.h"

namespace kagi {

void RawImage::BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) {
    if (!texture) return;
    DrawItem item;
    item.kind = DrawKind::Texture;
    item.source = texture.get();
    item.version = texture->Version();
    item.src = uvRect;
    // Only the destination is converted from canvas units to the screen; src stays in texture
    // fractions.
    item.dst = context.scaler.ToScreen(rect);
    item.tint = DrawColor(alpha);
    out.Add(item);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Inherits<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace kagi
