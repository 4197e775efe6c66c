#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// 2D game: rotation is used about the z axis; x and y angles are kept so that
// scene data and scripts can store them, but only z turns the object when
// world positions are computed.

#include "engine/math/Math.h"

namespace kagi {

class GameObject;

struct Transform {
    Vec3 localPosition;     ///< canvas units, relative to the parent
    Vec3 localEulerAngles;  ///< degrees
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    /// The object owning this transform.
    GameObject& gameObject() const { return *owner; }
    /// Position in world units (parents' scale, z rotation and position applied).
    Vec3 Position() const;
    /// Sets the local position so that the world position becomes `world`.
    void SetPosition(Vec3 world);
    /// Sum of z rotations up the parent chain, degrees.
    float WorldRotationZ() const;
    /// Product of scales up the parent chain.
    Vec2 WorldScale() const;
    /// Maps a point from this transform's local space to world space.
    Vec2 LocalToWorld(Vec2 local) const;
    /// Maps a world point into this transform's local space.
    Vec2 WorldToLocal(Vec2 world) const;

    GameObject* owner = nullptr;
};

}  // namespace kagi
