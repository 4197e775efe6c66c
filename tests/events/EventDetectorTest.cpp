// Touch detection on the game area: which hot spots a touch reaches, in which
// order, through the real pointer path of the UI, and when touches are refused
// (detector locked, player input off, a text shown).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "core/ActiveUtility.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "events/EventDetector.h"
#include "events/EventObject.h"
#include "screen/GameController.h"
#include "screen/TextView.h"

namespace kagi::test {
namespace {

// A layer number, not a mask: objects take 8 as it is, while EnableLayer takes the bit, 1 << 8 =
// 256.
constexpr int TOUCH_LAYER = 8;

class EventDetectorTest : public UiFixture {
protected:
    void SetUp() override {
        world().CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
        manager = &world().CreateObject("GameManager").AddComponent<GameManager>();
        GameObject& cameraObject = world().CreateObject("Main Camera");
        cameraObject.tag = std::string(Camera::MAIN_CAMERA_TAG);
        camera = &cameraObject.AddComponent<Camera>();
        // The game area: a clear full-screen element carrying the detector.
        GameObject& canvas = MakeCanvas();
        GameObject& area = world().CreateObject("GameArea", &canvas);
        // Alpha 0 makes the element invisible, yet presses sent with Down still land on it and
        // reach the detector.
        area.AddComponent<Image>().color = Color{1.0f, 1.0f, 1.0f, 0.0f};
        detector = &area.AddComponent<EventDetector>();
        detector->EnableLayer = 1 << TOUCH_LAYER;
        // The camera relates screen positions to the world. In these tests the two agree in x and
        // y, so a touch at (300, 300) meets a box centred there.
        detector->CurrentCamera.Reset(camera);
    }

    /// A hot spot: a 200 x 200 box centred on (x, y) at depth z, recording what reaches it.
    EventObject& HotSpot(const std::string& name, float x, float y, float z = 0.0f, int layer = TOUCH_LAYER) {
        GameObject& object = Collider(name, x, y, z, layer);
        auto& spot = object.AddComponent<EventObject>();
        // The name is captured by value because the parameter is gone by the time a touch calls
        // the listener. A touch leaves two entries, one from each touch list.
        spot.onTouch.push_back([this, name] { log.push_back(name + " touch"); });
        spot.onTouchWithObject.push_back([this, name](EventObject& o) { log.push_back(name + " touch " + o.Key); });
        spot.onTouchUp.push_back([this, name] { log.push_back(name + " up"); });
        spot.onMoved.push_back([this, name](Vec2 p) {
            log.push_back(name + " moved " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        });
        // Set after the listeners are added, which is fine because they read the key from the
        // object at the touch.
        spot.Key = "Tap";
        return spot;
    }
    GameObject& Collider(const std::string& name, float x, float y, float z = 0.0f, int layer = TOUCH_LAYER) {
        GameObject& object = world().CreateObject(name);
        object.layer = layer;
        object.transform.localPosition = {x, y, z};
        // The box reaches 100 to each side, so one centred at x 500 covers 400 to 600.
        object.AddComponent<BoxCollider2D>().size = {200.0f, 200.0f};
        return object;
    }

    GameManager* manager = nullptr;
    Camera* camera = nullptr;
    EventDetector* detector = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventDetectorTest, TouchReachesEveryHotSpotUnderTheFingerFrontMostFirstAndReleasesThemInOrder) {
    // A smaller z is nearer the front, so the spot created second, at z 1, is expected before this
    // one at z 5. The touch at (510, 510) lies inside both boxes.
    HotSpot("back", 500, 500, 5.0f);
    HotSpot("front", 520, 520, 1.0f);
    Collider("plain", 500, 500);                // no hot spot on it: passed over
    // At z 0 this spot would lead the log if the layer mask were not applied.
    HotSpot("other layer", 500, 500, 0.0f, 3);  // not on the touch layer
    HotSpot("elsewhere", 900, 1500);

    // The detector is called directly here, without the UI, so this test is about the search for
    // hot spots and their order.
    detector->PointerDown({510.0f, 510.0f, 0.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"front touch", "front touch Tap", "back touch", "back touch Tap"}));
    ASSERT_EQ(detector->TouchedObjects.size(), 2u);

    log.clear();
    // The release carries no position: it goes to the spots kept in TouchedObjects, in the order
    // of the touch, and empties that list.
    detector->PointerUp();
    EXPECT_EQ(log, (std::vector<std::string>{"front up", "back up"}));
    EXPECT_TRUE(detector->TouchedObjects.empty());
    log.clear();
    detector->PointerUp();
    EXPECT_TRUE(log.empty()) << "a release reaches a hot spot once";
}

TEST_F(EventDetectorTest, PressDragOffAndReleaseGoThroughTheUiToTheTouchedHotSpot) {
    // The desk covers x 200 to 400 and the door 700 to 900, so a drag to 800 has left the first
    // and lies on the second.
    HotSpot("desk", 300, 300);
    HotSpot("door", 800, 300);
    Down({300, 300});
    Move({800, 300});  // off the desk, over the door
    Up({800, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"desk touch", "desk touch Tap", "desk moved 800,300", "desk up"}))
        << "drags carry the screen position; the door under the released finger is not touched";
}

TEST_F(EventDetectorTest, RefusedTouchReachesNothingAndItsDragAndReleaseNeither) {
    HotSpot("desk", 300, 300);
    auto& silent = Collider("silent", 1000, 1800).AddComponent<EventObject>();  // no listeners
    struct Case {
        const char* why;
        bool enabled;
        bool input;
    };
    // One switch is off at a time, so each has to refuse the touch without help from the other.
    for (const Case c : {Case{"detector locked", false, true}, Case{"player input off", true, false}}) {
        SCOPED_TRACE(c.why);
        detector->SetIsEnable(c.enabled);
        manager->EnablePlayerInput = c.input;
        // The refused press leaves no touched hot spot, so the drag and the release that follow
        // have nothing to pass their calls to.
        Down({300, 300});
        Move({320, 320});
        Up({320, 320});
        EXPECT_TRUE(log.empty());
    }
    detector->SetIsEnable(true);
    manager->EnablePlayerInput = true;
    Down({1000, 1800});
    // Checked while the finger is still down, because the release empties the list.
    EXPECT_EQ(detector->TouchedObjects.size(), 1u) << "a hot spot without listeners takes the touch and does nothing";
    EXPECT_EQ(detector->TouchedObjects.front().Get(), &silent);
    Up({1000, 1800});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDetectorTest, AcceptedTouchIsFollowedThroughAfterInputGoesOff) {
    HotSpot("desk", 300, 300);
    Down({300, 300});
    // Both switches go off between the press and the drag. They decide about a new press, while a
    // spot already touched still gets its moves and its release.
    manager->EnablePlayerInput = false;  // an event starts completing
    detector->SetIsEnable(false);        // and locks the game area
    Move({310, 300});
    Up({310, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"desk touch", "desk touch Tap", "desk moved 310,300", "desk up"}));
}

TEST_F(EventDetectorTest, SecondFingerAppendsAndTheFirstReleaseLetsGoOfAll) {
    HotSpot("left", 300, 300);
    HotSpot("right", 800, 300);
    // The last argument tells the fingers apart. The touched spots are kept in one list for all
    // fingers, so the second press adds to it and the release of finger 1 also releases the spot
    // under finger 2.
    Down({300, 300}, 1);
    Down({800, 300}, 2);
    Up({300, 300}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"left touch", "left touch Tap", "right touch", "right touch Tap",
                                             "left up", "right up"}));
    log.clear();
    // The list is already empty, so the spot on the right does not get a second release.
    Up({800, 300}, 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDetectorTest, TouchesAreIgnoredWhileATextIsShown) {
    HotSpot("desk", 300, 300);
    GameObject& panel = world().CreateObject("TextPanel");
    auto& text = panel.AddComponent<TextView>();
    text.textPanel = panel.Handle();
    GameObject& controllerObject = world().CreateObject("GameController");
    controllerObject.SetActive(false);  // wired when it wakes, with its views set
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.TextView.Reset(&text);
    controller.EventDetector.Reset(detector);
    controllerObject.SetActive(true);

    text.ShowText("机の上に何かある");
    // The text view never touches the detector in this test's own wiring; the lock comes by way of
    // the controller that holds both.
    EXPECT_FALSE(detector->IsEnable());
    Down({300, 300});
    Up({300, 300});
    EXPECT_TRUE(log.empty());

    engine->RunFrames(90);  // the opening and the whole line
    // One call is enough to close the text, as the whole line has been shown by now. The frames
    // after it let the closing finish.
    text.DownEvent();
    engine->RunFrames(10);  // closed
    // Stops the test here if the text is still open, since the touch below would then be refused
    // for that reason.
    ASSERT_FALSE(text.isStartText);
    EXPECT_TRUE(detector->IsEnable());
    Down({300, 300});
    Up({300, 300});
    // The same touch as before now gets through. There is no moved entry because the finger was
    // not dragged.
    EXPECT_EQ(log, (std::vector<std::string>{"desk touch", "desk touch Tap", "desk up"}));
}

}  // namespace
}  // namespace kagi::test
