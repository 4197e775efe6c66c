// Collider geometry: boxes under rotation and scale (own and inherited),
// concave polygons by the even-odd rule, edges, degenerate shapes and bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kagi {
namespace {

struct PointCase {
    Vec2 point;
    bool inside;
};

void ExpectPoints(const Collider2D& collider, const std::vector<PointCase>& cases, const char* setup) {
    for (const PointCase& c : cases) {
        EXPECT_EQ(collider.OverlapPoint(c.point), c.inside) << setup << ": (" << c.point.x << ", " << c.point.y << ")";
    }
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// A 100 x 40 box stretched twice along its own x and turned a quarter turn
// about (500, 500): its local x runs along world y. It then covers world
// x 480..520 and y 400..600; unturned it would cover x 400..600, y 480..520.
const std::vector<PointCase> TURNED_BOX{
    {{500.0f, 500.0f}, true},  {{500.0f, 590.0f}, true},  {{515.0f, 410.0f}, true},  {{500.0f, 610.0f}, false},
    {{525.0f, 500.0f}, false}, {{590.0f, 500.0f}, false}, {{410.0f, 505.0f}, false},
};

TEST(ColliderShapeTest, BoxFollowsItsOwnRotationAndScale) {
    World world;
    GameObject& object = world.CreateObject("box");
    object.transform.localPosition = {500.0f, 500.0f, 0.0f};
    object.transform.localEulerAngles = {0.0f, 0.0f, 90.0f};
    object.transform.localScale = {2.0f, 1.0f, 1.0f};
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = {100.0f, 40.0f};
    ExpectPoints(box, TURNED_BOX, "own transform");
    ExpectRect(box.WorldBounds(), {480.0f, 400.0f, 40.0f, 200.0f});
}

TEST(ColliderShapeTest, BoxFollowsItsParentsRotationAndScale) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform.localPosition = {500.0f, 500.0f, 0.0f};
    parent.transform.localEulerAngles = {0.0f, 0.0f, 90.0f};
    parent.transform.localScale = {2.0f, 1.0f, 1.0f};
    auto& box = world.CreateObject("box", &parent).AddComponent<BoxCollider2D>();
    box.size = {100.0f, 40.0f};
    ExpectPoints(box, TURNED_BOX, "inherited transform");
}

TEST(ColliderShapeTest, BoxEdgesAreHalfOpenSoNeighboursNeverShareAPoint) {
    World world;
    auto& left = world.CreateObject("left").AddComponent<BoxCollider2D>();
    auto& right = world.CreateObject("right").AddComponent<BoxCollider2D>();
    right.gameObject().transform.localPosition = {100.0f, 0.0f, 0.0f};
    const Vec2 shared{50.0f, 0.0f};
    EXPECT_FALSE(left.OverlapPoint(shared));
    EXPECT_TRUE(right.OverlapPoint(shared));
    EXPECT_TRUE(left.OverlapPoint({-50.0f, -50.0f}));
    EXPECT_FALSE(left.OverlapPoint({0.0f, 50.0f}));
}

TEST(ColliderShapeTest, RotatedBoxBoundsEncloseItsCorners) {
    World world;
    GameObject& object = world.CreateObject("box");
    object.transform.localPosition = {200.0f, 200.0f, 0.0f};
    object.transform.localEulerAngles = {0.0f, 0.0f, 45.0f};
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = {100.0f, 100.0f};
    const float half = 50.0f * std::sqrt(2.0f);
    ExpectRect(box.WorldBounds(), {200.0f - half, 200.0f - half, 2 * half, 2 * half});
    EXPECT_TRUE(box.OverlapPoint({200.0f, 200.0f - half + 2.0f}));                 // near the top corner
    EXPECT_FALSE(box.OverlapPoint({200.0f - half + 2.0f, 200.0f - half + 2.0f}));  // bounds corner, outside
}

TEST(ColliderShapeTest, ShapesWithoutAreaContainNothing) {
    World world;
    GameObject& flat = world.CreateObject("flat");
    flat.transform.localScale = {1.0f, 0.0f, 1.0f};
    auto& flatBox = flat.AddComponent<BoxCollider2D>();
    EXPECT_FALSE(flatBox.OverlapPoint({0.0f, 0.0f}));

    auto& emptyBox = world.CreateObject("empty").AddComponent<BoxCollider2D>();
    emptyBox.size = {0.0f, 100.0f};
    EXPECT_FALSE(emptyBox.OverlapPoint({0.0f, 0.0f}));

    GameObject& line = world.CreateObject("line");
    line.transform.localPosition = {30.0f, 40.0f, 0.0f};
    auto& segment = line.AddComponent<PolygonCollider2D>();
    segment.points = {{0.0f, 0.0f}, {100.0f, 100.0f}};
    EXPECT_FALSE(segment.OverlapPoint({80.0f, 90.0f}));
    segment.points.clear();
    ExpectRect(segment.WorldBounds(), {30.0f, 40.0f, 0.0f, 0.0f});
}

TEST(ColliderShapeTest, ConcavePolygonLeavesItsNotchOut) {
    // A "U" upside down (y grows downwards): a bar along the top, two legs,
    // and a notch x 100..200, y 100..300 open at the bottom.
    World world;
    GameObject& object = world.CreateObject("arch");
    object.transform.localPosition = {1000.0f, 0.0f, 0.0f};
    object.transform.localScale = {2.0f, 2.0f, 1.0f};
    auto& arch = object.AddComponent<PolygonCollider2D>();
    arch.offset = {-10.0f, 0.0f};
    arch.points = {{10.0f, 0.0f},    {310.0f, 0.0f},   {310.0f, 300.0f}, {210.0f, 300.0f},
                   {210.0f, 100.0f}, {110.0f, 100.0f}, {110.0f, 300.0f}, {10.0f, 300.0f}};
    // World = (1000, 0) + 2 * local; local = point + offset.
    auto world_ = [](float x, float y) { return Vec2{1000.0f + 2.0f * x, 2.0f * y}; };
    ExpectPoints(arch,
                 {
                     {world_(150.0f, 50.0f), true},    // top bar
                     {world_(150.0f, 200.0f), false},  // in the notch
                     {world_(50.0f, 200.0f), true},    // left leg
                     {world_(250.0f, 250.0f), true},   // right leg
                     {world_(50.0f, 100.0f), true},    // level with two corners of the notch
                     {world_(350.0f, 50.0f), false},   // right of the shape
                     {world_(150.0f, 350.0f), false},  // below the notch
                     {world_(-5.0f, 50.0f), false},    // left of the shape
                 },
                 "arch");
    ExpectRect(arch.WorldBounds(), {1000.0f, 0.0f, 600.0f, 600.0f});
}

TEST(ColliderShapeTest, SelfCrossingPolygonFollowsEvenOdd) {
    // A five-pointed star drawn in one stroke: its centre is crossed twice, so it is outside.
    World world;
    auto& star = world.CreateObject("star").AddComponent<PolygonCollider2D>();
    star.points = {{0.0f, -100.0f}, {59.0f, 81.0f}, {-95.0f, -31.0f}, {95.0f, -31.0f}, {-59.0f, 81.0f}};
    EXPECT_FALSE(star.OverlapPoint({0.0f, 0.0f}));
    EXPECT_TRUE(star.OverlapPoint({0.0f, -80.0f}));  // the top point
    EXPECT_FALSE(star.OverlapPoint({0.0f, 60.0f}));  // between the two lower points
}

TEST(ColliderShapeTest, BoxFittedToItsRectTransformMovesWithTheScrolledPicture) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& picture = world.CreateObject("Picture", &canvas);
    auto& pictureRect = picture.AddComponent<RectTransform>();
    pictureRect.SetAnchors({0, 0}, {0, 0});
    pictureRect.SetPivot({0, 0});
    pictureRect.SetSizeDelta({3000, 1000});
    GameObject& spot = world.CreateObject("Spot", &picture);
    auto& spotRect = spot.AddComponent<RectTransform>();
    spotRect.SetAnchors({0, 0}, {0, 0});
    spotRect.SetPivot({0, 0});
    spotRect.SetAnchoredPosition({1200, 100});
    spotRect.SetSizeDelta({200, 300});
    auto& box = spot.AddComponent<BoxCollider2D>();
    box.fitRectTransform = true;
    ExpectPoints(box, {{{1300, 200}, true}, {{250, 200}, false}}, "unscrolled");
    pictureRect.SetAnchoredPosition({-1000, 0});  // the view scrolled right by 1000
    ExpectPoints(box, {{{1300, 200}, false}, {{250, 200}, true}}, "scrolled");
    ExpectRect(box.WorldBounds(), {200, 100, 200, 300});
}

}  // namespace
}  // namespace kagi
