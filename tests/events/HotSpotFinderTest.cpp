// The hot-spot finder: what it outlines in the current view (shown hot
// spots inside the view area, dimmer where everything listening is done),
// how long, the menu lock, and the menu button's blink after empty touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Listeners.h"
#include "events/EventDetector.h"
#include "events/EventPoint.h"
#include "events/HotSpotFinder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screen/MenuView.h"
#include "screen/ViewController.h"
#include "stage/StageFixture.h"

namespace kagi::test {
namespace {

// Builds one small room in a test world and checks the finder against it. SetUp places the hot
// spots and wires view, menu, detector and finder together; the tests then act through Show() or
// the detector's onMissed and step time with Frame or RunFor. Results are read from the finder's
// own list, the layer's children and the button's colour.
class HotSpotFinderTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The listeners below are named after these events, which gives one open and one done hot
        // spot.
        SaveEvents({{"e1", false}, {"e2", true}});
        GameObject& canvas = world().CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        layer = &Placed("Layer", canvas, 0, 0, 1080, 1300);
        GameObject& room = Placed("Room", canvas, 0, 0, 1080, 1300);
        room.tag = BaseView::VIEW_TAG;
        auto& view = room.AddComponent<MainView>();
        GameObject& spots = world().CreateObject("Spots", &room);
        spots.AddComponent<RectTransform>().Stretch();
        view._eventObjects = spots.Handle();
        Listened<EventPoint>("e1", Spot(spots, "Open", 100, 100));
        Listened<EventPoint>("e2", Spot(spots, "Done", 400, 100));
        // A disabled listener has nothing left to do, so Riddle counts as done though no saved
        // event names it.
        Listened<EventBase>("Solved", Spot(spots, "Riddle", 700, 100)).SetEnabled(false);
        // Listens for the same open event as Open, so only its being inactive can leave it out.
        Listened<EventPoint>("e1", Spot(spots, "Hidden", 100, 500));
        spots.Find("Hidden")->SetActive(false);
        Spot(spots, "Away", 2000, 100);  // scrolled out of the view area
        GameObject& controller = world().CreateObject("ViewController");
        auto& views = controller.AddComponent<ViewController>();
        views.InitialView = Handle<BaseView>(&view);
        GameObject& menuObject = Placed("Menu", canvas, 0, 0, 100, 100);
        menu = &menuObject.AddComponent<MenuView>();
        game->MenuView = Handle<MenuView>(menu);
        menuButton = &world().CreateObject("MenuButton", &menuObject).AddComponent<Image>();
        detector = &Placed("Detector", canvas, 0, 0, 1080, 1300).AddComponent<EventDetector>();
        finder = &world().CreateObject("Finder").AddComponent<HotSpotFinder>();
        finder->Layer = layer->Handle();
        finder->Detector = Handle<EventDetector>(detector);
        finder->MenuButton = menuButton->gameObject().Handle();
        Frame();
        Frame();
    }

    // With anchors and pivot at the parent's corner, the size delta is the full size and the
    // position is the near corner: (100, 100) with 200 by 200 spans 100 to 300 each way.
    GameObject& Placed(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
        GameObject& object = world().CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({w, h});
        return object;
    }
    EventObject& Spot(GameObject& spots, const std::string& name, float x, float y) {
        GameObject& object = Placed(name, spots, x, y, 200, 200);
        object.AddComponent<BoxCollider2D>();
        return object.AddComponent<EventObject>();
    }
    // The listener's object takes the event's id as its name, and two may share one, as with e1.
    // The returned reference lets SetUp switch a listener off.
    template <class T>
    T& Listened(const std::string& name, EventObject& spot) {
        T& listener = world().CreateObject(name).AddComponent<T>();
        listener.EventObjects.emplace_back(&spot);
        return listener;
    }
    /// name: done, of every spot the finder sees.
    std::vector<std::string> Seen() const {
        // Keeps the finder's order, so comparing the whole vector checks order as well as content.
        std::vector<std::string> seen;
        for (const HotSpotFinder::Spot& s : finder->Spots()) {
            seen.push_back(s.object->gameObject().name + (s.done ? ": done" : ": open"));
        }
        return seen;
    }
    std::vector<GameObject*> Outlines() const { return layer->Children(); }

    GameObject* layer = nullptr;
    MenuView* menu = nullptr;
    Image* menuButton = nullptr;
    EventDetector* detector = nullptr;
    HotSpotFinder* finder = nullptr;
};

TEST_F(HotSpotFinderTest, OutlinesWhatCanBeTouchedForTwoSecondsDimmerWhereDone) {
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Open: open", "Done: done", "Riddle: done"}))
        << "hidden hot spots and those outside the view area are left out";
    finder->Show();
    // Stops here on a wrong count, since the indexes below could run past the end.
    ASSERT_EQ(Outlines().size(), 3u);
    const auto side = [&](std::size_t outline) {
        return Outlines()[outline]->Children().front()->GetComponent<Image>()->color.a;
    };
    EXPECT_FLOAT_EQ(side(0), 1.0f);
    EXPECT_FLOAT_EQ(side(1), HotSpotFinder::DONE_ALPHA);
    const Rect first = RectTransform::RectOf(*Outlines()[0]);
    EXPECT_EQ(first, (Rect{100, 100, 200, 200})) << "over its hot spot";
    // The second Show() comes at 1.5 s. After 1.0 s more the first showing would be over (2.5 s),
    // but the second is only half through; another 1.1 s takes it to 2.1 s, past its end.
    RunFor(1.5);
    finder->Show();  // again: the full time anew
    RunFor(1.0);
    EXPECT_TRUE(finder->IsShowing());
    EXPECT_EQ(Outlines().size(), 3u) << "the first press's outlines went";
    RunFor(1.1);
    EXPECT_FALSE(finder->IsShowing());
    EXPECT_TRUE(Outlines().empty());
}

TEST_F(HotSpotFinderTest, NothingWhileTheMenuIsLockedOrTheRoomTakesNoTouches) {
    menu->SetIsEnable(false);
    finder->Show();
    EXPECT_FALSE(finder->IsShowing());
    // Unlocked again, so the empty list below can only come from the detector.
    menu->SetIsEnable(true);
    game->EventDetector = Handle<InterfaceView>(detector);
    detector->SetIsEnable(false);  // a text or a close-up holds the room
    EXPECT_TRUE(finder->Spots().empty());
}

TEST_F(HotSpotFinderTest, TheOutlinesGoWhenTheViewScrolls) {
    finder->Show();
    ASSERT_TRUE(finder->IsShowing());
    // A frame without movement must keep the outlines, or the check after the scroll would prove
    // nothing.
    Frame();
    EXPECT_TRUE(finder->IsShowing());
    GameObject& spots = *world().FindPath("Canvas/Room/Spots");
    spots.GetComponent<RectTransform>()->SetAnchoredPosition({-300, 0});
    Frame();
    EXPECT_FALSE(finder->IsShowing()) << "they would outline the wrong places";
}

TEST_F(HotSpotFinderTest, EmptyTouchesInOneViewMakeTheMenuButtonBlinkOnce) {
    const Color own = menuButton->color;
    // Stops one short of the limit, so the next miss alone tips it. The listeners are run
    // directly, without a simulated touch.
    for (int i = 0; i < HotSpotFinder::MISSES_BEFORE_NUDGE - 1; ++i) RunListeners(detector->onMissed);
    EXPECT_FALSE(finder->IsNudging());
    RunListeners(detector->onMissed);
    EXPECT_TRUE(finder->IsNudging());
    bool lit = false;
    // The colour alternates, so a single frame may show the button's own; one lit frame among the
    // 30 is enough.
    for (int i = 0; i < 30; ++i) {
        Frame();
        lit = lit || menuButton->color == finder->OutlineColor;
    }
    EXPECT_TRUE(lit) << "the button takes the outline colour by turns";
    RunFor(HotSpotFinder::NUDGE_SECONDS);
    EXPECT_FALSE(finder->IsNudging());
    EXPECT_EQ(menuButton->color, own) << "and its own colour back";
    // Twice the limit: a counter that merely began again would reach it and blink.
    for (int i = 0; i < HotSpotFinder::MISSES_BEFORE_NUDGE * 2; ++i) RunListeners(detector->onMissed);
    EXPECT_FALSE(finder->IsNudging()) << "once";
}

}  // namespace
}  // namespace kagi::test
