/*
 * Answers hit tests and bounds for a rectangle. With fitRectTransform set and a RectTransform
 * present, both queries use the UI rectangle; otherwise they build the box from size and offset
 * and let the transform map between local and world space.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace kagi {

// Offset (10, 0) with size (100, 100) gives x -40, y -50, w 100, h 100.
Rect BoxCollider2D::LocalRect() const { return {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y}; }

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    if (fitRectTransform && gameObject().GetComponent<RectTransform>()) {
        return RectTransform::RectOf(gameObject()).Contains(world);
    }
    // A zero scale has no inverse, so rule it out before mapping the point into local space.
    if (!HasArea()) return false;
    return LocalRect().Contains(gameObject().transform.WorldToLocal(world));
}

Rect BoxCollider2D::WorldBounds() const {
    if (fitRectTransform && gameObject().GetComponent<RectTransform>()) return RectTransform::RectOf(gameObject());
    const Rect r = LocalRect();
    if (r.Empty() || !HasArea()) return BoundsOfLocalPoints(nullptr, 0);
    const std::array<Vec2, 4> corners{Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h},
                                      Vec2{r.x + r.w, r.y + r.h}};
    return BoundsOfLocalPoints(corners.data(), corners.size());
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Inherits<Collider2D>()
        .Field("size", &BoxCollider2D::size)
        .Field("fitRectTransform", &BoxCollider2D::fitRectTransform);
}

}  // namespace kagi
