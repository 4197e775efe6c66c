/*
 * Multiplies a graphic's colour by its state tint channel by channel, fades only the alpha, and
 * binds the serialized fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Registry.h"

namespace kagi {

Color Graphic::DrawColor(float alpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace kagi
