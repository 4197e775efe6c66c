/*
 * Converts points, positions, rotation and scale between an object's space and the world by
 * walking up the chain of parents on each call, with nothing cached. Scaling and rotation act on x
 * and y only, while z is simply added up.
 */
#include "engine/scene/Transform.h"

#include <numbers>

#include "engine/scene/GameObject.h"

namespace kagi {
namespace {

// Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 p, float degrees) {
    if (degrees == 0.0f) return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

const Transform* ParentTransform(const Transform& t) {
    GameObject* parent = t.owner ? t.owner->Parent() : nullptr;
    return parent ? &parent->transform : nullptr;
}

}  // namespace

// Scale, then rotate, then move. With scale 2, rotation 90 and position (10, 0), local (1, 0)
// becomes (2, 0), (0, 2) and finally (10, 2).
Vec2 Transform::LocalToWorld(Vec2 local) const {
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localEulerAngles.z) + localPosition.xy();
    const Transform* parent = ParentTransform(*this);
    return parent ? parent->LocalToWorld(p) : p;
}

// Undoes LocalToWorld in reverse, outermost parent first. An axis with zero scale has no inverse
// and yields 0 instead of dividing by zero.
Vec2 Transform::WorldToLocal(Vec2 world) const {
    const Transform* parent = ParentTransform(*this);
    Vec2 p = parent ? parent->WorldToLocal(world) : world;
    p = Rotate(p - localPosition.xy(), -localEulerAngles.z);
    return {localScale.x != 0.0f ? p.x / localScale.x : 0.0f, localScale.y != 0.0f ? p.y / localScale.y : 0.0f};
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform(*this);
    if (!parent) return localPosition;
    Vec2 p = parent->LocalToWorld(localPosition.xy());
    return {p.x, p.y, parent->Position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform(*this);
    if (!parent) {
        localPosition = world;
        return;
    }
    Vec2 p = parent->WorldToLocal(world.xy());
    localPosition = {p.x, p.y, world.z - parent->Position().z};
}

float Transform::WorldRotationZ() const {
    const Transform* parent = ParentTransform(*this);
    return localEulerAngles.z + (parent ? parent->WorldRotationZ() : 0.0f);
}

Vec2 Transform::WorldScale() const {
    const Transform* parent = ParentTransform(*this);
    Vec2 s{localScale.x, localScale.y};
    return parent ? s * parent->WorldScale() : s;
}

}  // namespace kagi
