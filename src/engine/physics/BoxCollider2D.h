#pragma once
// A rectangle centred on `offset` in the object's local space, or, with
// `fitRectTransform`, the object's UI rectangle: hot spots laid out on a
// scrolling view picture then move with the picture. (World units equal
// canvas units for a camera at the origin.)

#include "engine/physics/Collider2D.h"

namespace kagi {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{100.0f, 100.0f};      ///< local units (before the object's scale); a side <= 0 holds nothing
    bool fitRectTransform = false;  ///< true: the box is the object's RectTransform rectangle (size, offset unused)

    /// Inside when, in local space, offset - size/2 <= p < offset + size/2 on
    /// both axes: boxes that share an edge never both claim a point of it.
    bool OverlapPoint(Vec2 world) const override;
    /// Bounds of the four (possibly rotated) corners.
    Rect WorldBounds() const override;

    static void Describe(TypeBuilder<BoxCollider2D>& t);

private:
    Rect LocalRect() const;
};

}  // namespace kagi
