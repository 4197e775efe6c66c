/*
 * Supplies the geometry that the concrete shapes share. They test HasArea first, then pass corners
 * with the offset already added, or a count of zero for a shape without area.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

float Collider2D::Depth() const { return gameObject().transform.Position().z; }

bool Collider2D::HasArea() const {
    const Vec2 scale = gameObject().transform.WorldScale();
    return scale.x != 0.0f && scale.y != 0.0f;
}

Rect Collider2D::BoundsOfLocalPoints(const Vec2* points, std::size_t count) const {
    const Transform& t = gameObject().transform;
    // The points are not read in this case, so callers may pass null.
    if (count == 0) {
        const Vec2 pivot = t.LocalToWorld(offset);
        return {pivot.x, pivot.y, 0.0f, 0.0f};
    }
    Vec2 low = t.LocalToWorld(points[0]);
    Vec2 high = low;
    for (std::size_t i = 1; i < count; ++i) {
        // Each point is mapped before it is compared, so a rotated shape is bounded by its turned
        // corners.
        const Vec2 p = t.LocalToWorld(points[i]);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) { t.Field("offset", &Collider2D::offset); }

}  // namespace kagi
