#pragma once
// Base of the 2D shapes that ray casts find (hot spots). A shape lives in the
// local space of its object's transform, so it follows the object's world
// position, z rotation and scale; `offset` shifts it from the object's pivot.
// Its depth is the object's world z (smaller is nearer the viewer). Casts
// only consider colliders that are enabled, on an active object and on a
// layer of the cast's mask (see Physics2D); the queries here are geometry only.

#include <cstddef>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class Collider2D : public Component {
public:
    Vec2 offset;  ///< local units; moves the shape relative to the object's pivot

    /// True when the world point lies inside the shape. A shape whose object
    /// is scaled to zero along an axis has no area and contains nothing.
    virtual bool OverlapPoint(Vec2 world) const = 0;
    /// Axis-aligned box around the shape in world units (its Center() is
    /// where a scripted tap aims); zero-sized at the pivot for a shape without area.
    virtual Rect WorldBounds() const = 0;
    /// World z of the object, world units; smaller is nearer the viewer.
    float Depth() const;

    static void Describe(TypeBuilder<Collider2D>& t);

protected:
    /// False when the object (or an ancestor) is scaled to zero on an axis.
    bool HasArea() const;
    /// Bounds of local-space points once mapped to world space.
    Rect BoundsOfLocalPoints(const Vec2* points, std::size_t count) const;
};

}  // namespace kagi
