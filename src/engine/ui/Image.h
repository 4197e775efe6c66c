#pragma once
// Draws a sprite stretched over its rectangle, or fitted inside it keeping
// the picture's proportions (preserveAspect), tinted by its colour. Without
// a sprite it draws a plain rectangle of its colour. A sprite turns with its
// object's z rotation (and its parents'), about the centre of the rectangle.

#include "engine/scene/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace kagi {

class Image : public Graphic {
public:
    Asset<Sprite> sprite;         ///< null: a plain colour rectangle
    bool preserveAspect = false;  ///< fit inside the rectangle, centred, keeping proportions

    /// One item: the sprite (fitted when preserveAspect) or a plain colour rectangle.
    void BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) override;

    /// The largest rectangle of `picture`'s proportions centred in `box`.
    static Rect FitAspect(const Rect& box, PixelSize picture);
    /// Canvas units per pixel of `picture` drawn over a `box` (canvas units),
    /// the larger of both ways (fitted first with `fit`); 0 for an empty one.
    static float PictureScale(Vec2 box, PixelSize picture, bool fit);
    /// PictureScale of the sprite over this object's rectangle; 0 without a sprite.
    float PictureScale() const;

    static void Describe(TypeBuilder<Image>& t);
};

}  // namespace kagi
