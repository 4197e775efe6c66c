#include "engine/physics/PolygonCollider2D.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    if (points.size() < 3 || !HasArea()) return false;
    const Vec2 p = gameObject().transform.WorldToLocal(world) - offset;
    // Count the edges that a ray from p towards +x crosses; an edge counts
    // when its ends lie on different sides of the line y = p.y (half-open, so
    // a corner shared by two edges is counted once).
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        const float crossX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < crossX) inside = !inside;
    }
    return inside;
}

Rect PolygonCollider2D::WorldBounds() const {
    if (points.empty() || !HasArea()) return BoundsOfLocalPoints(nullptr, 0);
    std::vector<Vec2> shifted;
    shifted.reserve(points.size());
    for (Vec2 p : points) shifted.push_back(p + offset);
    return BoundsOfLocalPoints(shifted.data(), shifted.size());
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Inherits<Collider2D>().Field("points", &PolygonCollider2D::points);
}

}  // namespace kagi
