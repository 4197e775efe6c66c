#pragma once
// A closed polygon given by its corners in the object's local space (the last
// corner joins the first). Inside is decided by the even-odd rule, so concave
// and self-crossing outlines work; fewer than three corners hold nothing.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace kagi {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  ///< local units, before `offset` is added

    /// Even-odd test of the point, mapped into local space, against the outline.
    bool OverlapPoint(Vec2 world) const override;
    /// Bounds of the corners once mapped to world space.
    Rect WorldBounds() const override;

    static void Describe(TypeBuilder<PolygonCollider2D>& t);
};

}  // namespace kagi
