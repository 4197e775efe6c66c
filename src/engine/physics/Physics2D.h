#pragma once
// 2D hit tests against the colliders of a world (hot spots under a touch).
//
// A cast considers every collider that is enabled, on an object active in the
// hierarchy (destroyed objects never count) and whose object's layer bit is
// set in `layerMask`. Only rays along the depth axis are cast (the rays of an
// orthographic Camera): such a ray hits every collider that contains its
// origin's x and y, whatever the collider's z.
//
// Order of hits: front-most first, that is by the object's world z ascending
// (nearer first); at equal z the collider later in depth-first scene order
// comes first, because it is drawn later and so lies on top (within one
// object, the later component comes first).
//
// The collider list of a world is kept between casts and rebuilt when the
// world's structure version changes; positions, layers and shapes are read
// at each cast. Main thread only.

#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Ray.h"

namespace kagi {

class Collider2D;
class GameObject;
class World;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;  ///< the collider's object
    Vec2 point;                    ///< world units: where the ray meets the collider
    float distance = 0.0f;         ///< world units along the ray in the xy plane; 0 for a depth ray
};

class Physics2D {
public:
    /// Layer mask with every layer set.
    static constexpr int ALL_LAYERS = -1;
    /// Casting distance without limit.
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    /// Every collider the ray hits within `distance`, in the order described
    /// above, in the running engine's world; empty when no engine runs.
    /// The ray must run along the depth axis (asserted); a ray with an x or
    /// y direction is treated as one along the depth axis.
    static std::vector<RaycastHit2D> RaycastAll(Ray ray, float distance = UNLIMITED, int layerMask = ALL_LAYERS);
    /// The same in `world`.
    static std::vector<RaycastHit2D> RaycastAll(const World& world, Ray ray, float distance = UNLIMITED,
                                                int layerMask = ALL_LAYERS);

    /// The front-most collider containing the world point, or null; running engine's world.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = ALL_LAYERS);
    /// The same in `world`.
    static Collider2D* OverlapPoint(const World& world, Vec2 point, int layerMask = ALL_LAYERS);
    /// Every collider containing the world point, front-most first.
    static std::vector<Collider2D*> OverlapPointAll(const World& world, Vec2 point, int layerMask = ALL_LAYERS);
};

}  // namespace kagi
