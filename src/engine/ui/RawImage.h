#pragma once
// Draws a part of a texture (uvRect, fractions of the texture with (0, 0)
// at its top-left) stretched over its rectangle, tinted by its colour.
// Without a texture it draws nothing.

#include "engine/scene/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace kagi {

class RawImage : public Graphic {
public:
    Asset<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  ///< part of the texture shown, 0 to 1

    /// One item: the uvRect part of the texture over the rectangle.
    void BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) override;

    static void Describe(TypeBuilder<RawImage>& t);
};

}  // namespace kagi
