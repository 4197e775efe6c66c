// The orthographic camera: canvas points to world rays and back, and which
// camera is the main one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// The camera's world position is its own plus the rig's: x -100 - 200 = -300, y 50 + 0 = 50, z -10
// + 0 = -10. Canvas (540, 960) therefore maps to (240, 1010), and WorldToScreenPoint takes the
// same offset away again.
TEST(CameraTest, CanvasPointsMapToWorldPointsOffsetByTheCameraPosition) {
    World world;
    GameObject& rig = world.CreateObject("rig");
    rig.transform.localPosition = {-100.0f, 50.0f, -10.0f};
    GameObject& cameraObject = world.CreateObject("camera", &rig);
    cameraObject.transform.localPosition = {-200.0f, 0.0f, 0.0f};
    cameraObject.transform.localEulerAngles = {0.0f, 0.0f, 30.0f};  // ignored
    auto& camera = cameraObject.AddComponent<Camera>();

    const Ray ray = camera.ScreenPointToRay({540.0f, 960.0f});
    EXPECT_EQ(ray.origin, (Vec3{240.0f, 1010.0f, -10.0f}));
    EXPECT_EQ(ray.direction, (Vec3{0.0f, 0.0f, 1.0f}));
    // Canvas (0, 0) lands on the camera's own position, so that position is a corner of the view
    // and not its centre.
    EXPECT_EQ(camera.ScreenToWorldPoint({0.0f, 0.0f}), (Vec2{-300.0f, 50.0f}));
    EXPECT_EQ(camera.WorldToScreenPoint({240.0f, 1010.0f}), (Vec2{540.0f, 960.0f}));

    // A scrolled camera finds the hot spot shown under the canvas point.
    auto& spot = world.CreateObject("spot").AddComponent<BoxCollider2D>();
    spot.gameObject().transform.localPosition = {240.0f, 1010.0f, 0.0f};
    const auto hits = Physics2D::RaycastAll(world, camera.ScreenPointToRay({540.0f, 960.0f}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &spot);
    EXPECT_EQ(camera.WorldToScreenPoint(spot.WorldBounds().Center()), (Vec2{540.0f, 960.0f}));
}

TEST(CameraTest, MainIsTheFirstActiveTaggedCameraElseTheFirstActiveOne) {
    World world;
    auto make = [&world](const std::string& name, const std::string& tag) -> Camera& {
        GameObject& object = world.CreateObject(name);
        object.tag = tag;
        return object.AddComponent<Camera>();
    };
    // Created first and untagged, so it wins only once no usable tagged camera is left: the tag
    // outranks scene order.
    Camera& plain = make("plain", "");
    Camera& hiddenMain = make("hiddenMain", std::string(Camera::MAIN_CAMERA_TAG));
    Camera& main = make("main", std::string(Camera::MAIN_CAMERA_TAG));
    Camera& laterMain = make("laterMain", std::string(Camera::MAIN_CAMERA_TAG));
    // Tagged and earlier than "main", but an inactive object takes its camera out of the choice.
    hiddenMain.gameObject().SetActive(false);

    EXPECT_EQ(Camera::Main(world), &main);
    // Disabling the component counts the same as deactivating its object, which is how laterMain
    // drops out below.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &laterMain);
    laterMain.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &plain);
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    // Destroying a camera that was already passed over must leave the answer at null.
    world.Destroy(&hiddenMain.gameObject());
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace kagi
