#pragma once
// A drawing surface for UI elements: the object carrying it and its subtree
// are drawn as one layer. Canvases draw in ascending sortingOrder (equal
// orders in scene order), so a higher order draws on top and takes pointer
// hits first; a full-screen fade overlay uses a high order. Only canvases
// with no Canvas above them are layers; a Canvas nested in another is drawn
// as part of the outer one.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/LayoutField.h"

namespace kagi {

class Canvas : public Component {
public:
    static constexpr Vec2 DEFAULT_RESOLUTION{1080.0f, 1920.0f};  ///< canvas units

    int sortingOrder = 0;  ///< higher draws on top and is hit first

    /// Size of the canvas in canvas units (default 1080 x 1920), and its setter.
    Vec2 ReferenceResolution() const { return referenceResolution_.Get(); }
    void SetReferenceResolution(Vec2 size) { referenceResolution_.Set(size); }
    /// The canvas rectangle: (0, 0) to the reference resolution.
    Rect CanvasRect() const;
    /// True when no ancestor object carries a Canvas.
    bool IsRoot() const;

    /// The root canvas `object` lies on (itself or an ancestor), or null.
    static Canvas* RootOf(const GameObject& object);

    static void Describe(TypeBuilder<Canvas>& t);

private:
    LayoutField<Vec2> referenceResolution_{DEFAULT_RESOLUTION};
};

}  // namespace kagi
