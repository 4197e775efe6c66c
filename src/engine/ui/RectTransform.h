#pragma once
// Rectangle of a UI element, placed inside its parent's rectangle.
//
// Coordinates are canvas units of the canvas's reference resolution
// (1080 x 1920 by default): x grows to the right, y grows DOWN, and (0, 0)
// is the canvas's top-left corner. Anchors and pivots are fractions of a
// rectangle in the same orientation: (0, 0) is its top-left corner, (1, 1)
// its bottom-right.
//
// Placement, given the parent rectangle P:
//   anchor box  = P.x + anchorMin.x * P.w  ..  P.x + anchorMax.x * P.w  (same for y)
//   size        = anchor box size + sizeDelta
//   pivot point = the point at `pivot` inside the anchor box + anchoredPosition
//   rectangle   = the rectangle of `size` that has its `pivot` at the pivot point
// The root canvas's object always covers the whole canvas; an object without
// a RectTransform takes its parent's rectangle; a child of an active
// HorizontalLayoutGroup is placed by the group instead of its anchors.
//
// Rectangles are cached and recomputed only after the scene structure (the
// world's structure version) or a layout value (LayoutVersion) changed.
// Transform (position, rotation, scale) plays no part in UI placement.

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/LayoutField.h"

namespace kagi {

class RectTransform : public Component {
public:
    static constexpr Vec2 DEFAULT_SIZE{100.0f, 100.0f};  ///< canvas units

    /// Anchors, pivot and offsets; defaults: centred anchors and pivot, 100 x 100.
    Vec2 AnchorMin() const { return anchorMin_.Get(); }
    Vec2 AnchorMax() const { return anchorMax_.Get(); }
    Vec2 Pivot() const { return pivot_.Get(); }
    Vec2 AnchoredPosition() const { return anchoredPosition_.Get(); }
    Vec2 SizeDelta() const { return sizeDelta_.Get(); }
    void SetAnchorMin(Vec2 v) { anchorMin_.Set(v); }
    void SetAnchorMax(Vec2 v) { anchorMax_.Set(v); }
    /// Sets both anchors.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_.Set(min);
        anchorMax_.Set(max);
    }
    void SetPivot(Vec2 v) { pivot_.Set(v); }
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_.Set(v); }
    void SetSizeDelta(Vec2 v) { sizeDelta_.Set(v); }
    /// Stretches over the whole parent rectangle (anchors 0..1, no offsets).
    void Stretch();

    /// This element's rectangle in canvas units (cached).
    Rect CanvasRect() const;
    /// Width and height of CanvasRect().
    Vec2 Size() const;

    /// Rectangle of any object in canvas units: its RectTransform's, the
    /// whole canvas for a root canvas object, else its parent's (the
    /// reference canvas for an object outside every canvas).
    static Rect RectOf(const GameObject& object);
    /// Places a rectangle with the given values inside `parent` (see the header comment).
    static Rect Place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                      Vec2 sizeDelta);

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    bool CacheValid() const;
    Rect Compute() const;

    LayoutField<Vec2> anchorMin_{{0.5f, 0.5f}};
    LayoutField<Vec2> anchorMax_{{0.5f, 0.5f}};
    LayoutField<Vec2> pivot_{{0.5f, 0.5f}};
    LayoutField<Vec2> anchoredPosition_{};
    LayoutField<Vec2> sizeDelta_{DEFAULT_SIZE};

    mutable Rect cached_;
    mutable std::uint64_t cachedLayout_ = 0;
    mutable unsigned long long cachedStructure_ = ~0ull;
};

}  // namespace kagi
