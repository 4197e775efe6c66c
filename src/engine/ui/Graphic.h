#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). A graphic fills
// its object's rectangle; its colour is multiplied by the state tint of a
// control that targets it (pressed, disabled) and by the alpha of the
// CanvasGroups above it. A graphic with raycastTarget takes pointer hits
// over its rectangle, even when fully transparent (a clear full-screen Image
// is how a touch area is made).

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"

namespace kagi {

class FontCache;

/// What a graphic needs to turn itself into draw items.
struct GraphicContext {
    CanvasScaler scaler;         ///< canvas units to surface pixels
    FontCache* fonts = nullptr;  ///< null: text draws nothing
};

class Graphic : public Component {
public:
    Color color;                ///< tint of the whole graphic; white by default
    bool raycastTarget = true;  ///< takes pointer hits over its rectangle

    /// Tint set by a control whose target this is (white when none); multiplies `color`.
    Color stateTint;

    /// Appends the items drawing this graphic over `rect` (canvas units),
    /// faded by `alpha` (the CanvasGroup product, 0 to 1).
    virtual void BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) = 0;
    /// True when `point` (canvas units) is on this graphic laid over `rect`.
    virtual bool HitTest(const Rect& rect, Vec2 point) const { return rect.Contains(point); }

    /// `color` times `stateTint`, its alpha times `alpha`.
    Color DrawColor(float alpha) const;

    static void Describe(TypeBuilder<Graphic>& t);
};

}  // namespace kagi
