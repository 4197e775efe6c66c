/*
 * Finds the colliders under a point and orders them front-most first. The public queries all go
 * through Containing, which takes the world's collider list from a single shared cache, filters it
 * by state, layer and shape, and sorts what is left. Overloads without a world use the running
 * engine's, and give an empty result when there is none.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// The colliders of the last world cast against, in scene order. The first
// root tells a new world apart from a destroyed one at the same address
// whose version happens to match.
struct ColliderCache {
    // Only compared, never dereferenced, so it may outlive the world it points to.
    const World* world = nullptr;
    unsigned long long version = 0;
    ObjectHandle firstRoot;
    // Handles rather than pointers, because a collider may be gone by the next cast; Containing
    // skips those that give null.
    std::vector<Handle<Collider2D>> colliders;
};

ColliderCache& TheCache() {
    static ColliderCache cache;
    return cache;
}

GameObject* FirstRoot(const World& world) {
    const std::vector<GameObject*> roots = world.Roots();
    return roots.empty() ? nullptr : roots.front();
}

const std::vector<Handle<Collider2D>>& CollidersOf(const World& world) {
    ColliderCache& cache = TheCache();
    GameObject* firstRoot = FirstRoot(world);
    // All three must match for the list to be reused. Casting in turn against two worlds rebuilds
    // it each time, as there is one cache for all worlds.
    if (cache.world == &world && cache.version == world.StructureVersion() && cache.firstRoot.Get() == firstRoot) {
        return cache.colliders;
    }
    cache.world = &world;
    cache.version = world.StructureVersion();
    cache.firstRoot = ObjectHandle(firstRoot);
    cache.colliders.clear();
    for (Collider2D* collider : world.FindAll<Collider2D>(Inactive::Exclude)) cache.colliders.emplace_back(collider);
    return cache.colliders;
}

bool InMask(int layer, int layerMask) {
    // The range check must come before the shift: shifting by a negative count or by the full
    // width is undefined.
    if (layer < 0 || layer > GameObject::MAX_LAYER) return false;
    // Mask 32 has only bit 5 set: layer 5 gives 32 >> 5 = 1 and passes, layer 4 gives 2, whose
    // lowest bit is 0, and fails. The unsigned cast makes -1 a mask of all ones.
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

struct Candidate {
    Collider2D* collider;
    float depth;
    // Index in the cached list; skipped colliders leave gaps, which do no harm since only the
    // order matters.
    std::size_t sceneOrder;
};

// Front-most first: nearer z, then later in scene order.
bool InFront(const Candidate& a, const Candidate& b) {
    // Of (depth 1, order 0), (depth 2, order 5) and (depth 1, order 3), the last comes first, then
    // order 0, then order 5. No two candidates share an order, so equal depths still sort the same
    // way each time.
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sceneOrder > b.sceneOrder;
}

std::vector<Candidate> Containing(const World& world, Vec2 point, int layerMask) {
    // This refers into the shared cache, so an OverlapPoint override must not cast against another
    // world: that would refill the list during the loop.
    const std::vector<Handle<Collider2D>>& colliders = CollidersOf(world);
    std::vector<Candidate> found;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* collider = colliders[i].Get();
        // The state is checked again here because a collider can be disabled after the list was
        // built.
        if (collider == nullptr || !collider->IsActiveAndEnabled()) continue;
        if (!InMask(collider->gameObject().layer, layerMask)) continue;
        if (!collider->OverlapPoint(point)) continue;
        found.push_back({collider, collider->Depth(), i});
    }
    std::sort(found.begin(), found.end(), InFront);
    return found;
}

const World* CurrentWorld() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetWorld() : nullptr;
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Ray ray, float distance, int layerMask) {
    const World* world = CurrentWorld();
    return world ? RaycastAll(*world, ray, distance, layerMask) : std::vector<RaycastHit2D>{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const World& world, Ray ray, float distance, int layerMask) {
    assert(ray.direction.x == 0.0f && ray.direction.y == 0.0f && "only rays along the depth axis are cast");
    // Every hit of a depth ray lies at distance 0 in the plane.
    if (!(distance >= 0.0f)) return {};
    const Vec2 point = ray.origin.xy();
    std::vector<RaycastHit2D> hits;
    for (const Candidate& c : Containing(world, point, layerMask)) {
        hits.push_back({c.collider, &c.collider->gameObject(), point, 0.0f});
    }
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    const World* world = CurrentWorld();
    return world ? OverlapPoint(*world, point, layerMask) : nullptr;
}

Collider2D* Physics2D::OverlapPoint(const World& world, Vec2 point, int layerMask) {
    const std::vector<Candidate> found = Containing(world, point, layerMask);
    return found.empty() ? nullptr : found.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const World& world, Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (const Candidate& c : Containing(world, point, layerMask)) out.push_back(c.collider);
    return out;
}

}  // namespace kagi
