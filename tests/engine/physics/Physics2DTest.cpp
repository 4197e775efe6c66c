// Hot-spot casts: which colliders a depth ray finds, in which order, and that
// the kept collider list follows changes to the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

constexpr Vec2 TAP{100.0f, 100.0f};

Ray DepthRay(Vec2 p) { return {{p.x, p.y, 0.0f}, {0.0f, 0.0f, 1.0f}}; }

// A 200 x 200 box centred on TAP at depth `z`; under a `parent` (which must
// sit at TAP) it lies at the parent's pivot, `z` in front of or behind it.
BoxCollider2D& Box(World& world, const std::string& name, float z = 0.0f, GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent);
    object.transform.localPosition = {TAP.x, TAP.y, z};
    if (parent != nullptr) object.transform.localPosition = {0.0f, 0.0f, z};
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = {200.0f, 200.0f};
    return box;
}

std::vector<std::string> HitNames(const World& world, Vec2 p, int mask = Physics2D::ALL_LAYERS) {
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(world, DepthRay(p), Physics2D::UNLIMITED, mask)) {
        names.push_back(hit.object->name);
    }
    return names;
}

TEST(Physics2DTest, HitsComeFrontMostFirstThenLaterInSceneOrder) {
    World world;
    Box(world, "farther", 10.0f);
    GameObject& parent = Box(world, "a").gameObject();
    Box(world, "childOfA", 0.0f, &parent);
    BoxCollider2D& b = Box(world, "b");
    Box(world, "nearer", -5.0f);
    // A second collider on b: the later component lies on top of the first.
    auto& second = b.gameObject().AddComponent<PolygonCollider2D>();
    second.points = {{-50.0f, -50.0f}, {50.0f, -50.0f}, {0.0f, 50.0f}};

    const auto hits = Physics2D::RaycastAll(world, DepthRay(TAP));
    ASSERT_EQ(hits.size(), 6u);
    const std::vector<std::string> expected{"nearer", "b", "b", "childOfA", "a", "farther"};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].object->name, expected[i]) << i;
        EXPECT_EQ(&hits[i].collider->gameObject(), hits[i].object);
        EXPECT_EQ(hits[i].point, TAP);
        EXPECT_EQ(hits[i].distance, 0.0f);
    }
    EXPECT_EQ(hits[1].collider, &second);
    EXPECT_EQ(Physics2D::OverlapPoint(world, TAP)->gameObject().name, "nearer");
}

TEST(Physics2DTest, DepthOfAChildAddsUpItsParentsAndCameraDepthDoesNotMatter) {
    World world;
    GameObject& back = world.CreateObject("back");
    back.transform.localPosition = {TAP.x, TAP.y, 20.0f};
    Box(world, "front", 5.0f);
    Box(world, "behind", -10.0f, &back);  // world z 10
    // A ray starting behind every collider still finds them all.
    Ray ray = DepthRay(TAP);
    ray.origin.z = 100.0f;
    std::vector<std::string> names;
    for (const auto& hit : Physics2D::RaycastAll(world, ray)) names.push_back(hit.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"front", "behind"}));
}

TEST(Physics2DTest, SkipsInactiveDisabledOtherLayerAndDestroyedColliders) {
    World world;
    Box(world, "hit");
    Box(world, "inactive").gameObject().SetActive(false);
    GameObject& hiddenParent = world.CreateObject("hiddenParent");
    Box(world, "underInactiveParent", 0.0f, &hiddenParent);
    hiddenParent.SetActive(false);
    BoxCollider2D& disabled = Box(world, "disabled");
    disabled.SetEnabled(false);
    Box(world, "otherLayer").gameObject().layer = 8;
    GameObject& destroyed = Box(world, "destroyed").gameObject();
    Box(world, "topLayer").gameObject().layer = GameObject::MAX_LAYER;

    EXPECT_EQ(HitNames(world, TAP), (std::vector<std::string>{"topLayer", "destroyed", "otherLayer", "hit"}));
    world.Destroy(&destroyed);  // gone at once, before the end of the frame frees it
    EXPECT_EQ(HitNames(world, TAP, 1 << 0), (std::vector<std::string>{"hit"}));
    EXPECT_EQ(HitNames(world, TAP, 1 << 8), (std::vector<std::string>{"otherLayer"}));
    EXPECT_EQ(HitNames(world, TAP, static_cast<int>(1u << 31)), (std::vector<std::string>{"topLayer"}));
    EXPECT_TRUE(HitNames(world, TAP, 0).empty());
    world.Frame(0.0f);
    EXPECT_EQ(HitNames(world, TAP, 1 << 0), (std::vector<std::string>{"hit"}));
}

TEST(Physics2DTest, KeptColliderListFollowsTheScene) {
    World world;
    BoxCollider2D& first = Box(world, "first");
    EXPECT_EQ(HitNames(world, TAP), (std::vector<std::string>{"first"}));

    Box(world, "added");
    first.SetEnabled(false);
    EXPECT_EQ(HitNames(world, TAP), (std::vector<std::string>{"added"}));
    first.SetEnabled(true);
    first.gameObject().SetSiblingIndex(5);  // now later in scene order: on top
    EXPECT_EQ(HitNames(world, TAP), (std::vector<std::string>{"first", "added"}));

    // Moves and layer changes are read at each cast.
    first.gameObject().transform.localPosition = {1000.0f, 1000.0f, 0.0f};
    EXPECT_EQ(HitNames(world, TAP), (std::vector<std::string>{"added"}));
    EXPECT_EQ(HitNames(world, {1000.0f, 1000.0f}), (std::vector<std::string>{"first"}));
    first.gameObject().layer = 3;
    EXPECT_TRUE(HitNames(world, {1000.0f, 1000.0f}, 1 << 0).empty());

    // Casting into another world and back rebuilds each time.
    World other;
    Box(other, "elsewhere");
    EXPECT_EQ(HitNames(other, TAP), (std::vector<std::string>{"elsewhere"}));
    EXPECT_EQ(HitNames(world, TAP), (std::vector<std::string>{"added"}));
}

TEST(Physics2DTest, NegativeDistanceFindsNothing) {
    World world;
    Box(world, "hit");
    EXPECT_EQ(Physics2D::RaycastAll(world, DepthRay(TAP), 0.0f).size(), 1u);
    EXPECT_TRUE(Physics2D::RaycastAll(world, DepthRay(TAP), -1.0f).empty());
}

TEST(Physics2DTest, NoEngineMeansNoWorldToCast) {
    EXPECT_TRUE(Physics2D::RaycastAll(DepthRay(TAP)).empty());
    EXPECT_EQ(Physics2D::OverlapPoint(TAP), nullptr);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Physics2DTest, CollidersFromSceneDataAreFound) {
    RegisterEngineTypes();
    World world;
    const nlohmann::json data = nlohmann::json::parse(R"({
        "name": "HotSpots", "children": [
          { "name": "door", "layer": 6, "position": [300, 500, 0], "rotation": [0, 0, 90],
            "components": [ { "type": "BoxCollider2D", "size": [200, 40], "offset": [10, 0] } ] },
          { "name": "shelf", "layer": 6, "position": [700, 500, -1],
            "components": [ { "type": "PolygonCollider2D", "offset": [0, 0],
                              "points": [[0, 0], [100, 0], [100, 100]] } ] } ] })");
    ASSERT_NE(SceneBuilder::Instantiate(world, data, "hot spot test"), nullptr);
    // The door is turned upright: local x runs along world y, offset included.
    EXPECT_EQ(HitNames(world, {300.0f, 605.0f}, 1 << 6), (std::vector<std::string>{"door"}));
    EXPECT_TRUE(HitNames(world, {400.0f, 500.0f}, 1 << 6).empty());
    EXPECT_EQ(HitNames(world, {790.0f, 520.0f}, 1 << 6), (std::vector<std::string>{"shelf"}));
    EXPECT_TRUE(HitNames(world, {720.0f, 590.0f}, 1 << 6).empty());
}

}  // namespace
}  // namespace kagi
