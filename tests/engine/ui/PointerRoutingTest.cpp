// Which element a pointer reaches: hit order, groups and disabled controls,
// bubbling to handlers, and the down/up/click pairing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kagi {
namespace {

using test::UiFixture;

// Records every notification it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IPointerClickHandler {
public:
    // Both vectors grow together in Note, so the same index means the same notification until one
    // of them is cleared alone.
    std::vector<std::string> log;
    std::vector<PointerEvent> events;
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }

private:
    void Note(const char* what, const PointerEvent& e) {
        log.emplace_back(what);
        events.push_back(e);
    }
};

class PointerRoutingTest : public UiFixture {
protected:
    // The action keeps the bare pointer, so the counter must outlive every click the button can
    // get. The Image gives the pointer something to hit; with it disabled, a press goes through to
    // what lies beneath.
    Button& MakeButton(GameObject& parent, std::string name, Rect r, int* clicks) {
        GameObject& object = MakeBox(parent, std::move(name), r);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClickActions.push_back([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(PointerRoutingTest, TopMostElementTakesTheHit) {
    // The later sibling draws on top; a canvas with a higher order is above
    // one that comes later in the scene.
    GameObject& high = MakeCanvas("High", 5);
    GameObject& low = MakeCanvas("Low", 0);
    int under = 0, over = 0, overlay = 0;
    // On both axes Under spans 100 to 400, Over 200 to 500 and Overlay 350 to 650, so each click
    // point has a different topmost button.
    MakeButton(low, "Under", {100, 100, 300, 300}, &under);
    MakeButton(low, "Over", {200, 200, 300, 300}, &over);
    MakeButton(high, "Overlay", {350, 350, 300, 300}, &overlay);

    Click({150, 150});  // only Under is there
    Click({250, 250});  // Over covers Under
    Click({400, 400});  // the overlay canvas covers both
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(overlay, 1);

    // Order 10 now beats the other canvas's 5, so the same point reaches Over. The hit order has
    // to follow the current value, not the one set when the canvas was made.
    low.GetComponent<Canvas>()->sortingOrder = 10;
    Click({400, 400});
    EXPECT_EQ(over, 2);
    EXPECT_EQ(overlay, 1);
}

TEST_F(PointerRoutingTest, DisabledControlsAndGroupsTakeNoClick) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so each case reaches what
        // it changes through the button.
        void (*disable)(Button& top);
        int topClicks, bottomClicks;  // after one click on the overlap
    };
    // The counts tell two outcomes apart. With 0 and 0 the top button is still hit and swallows
    // the click without acting on it; with 0 and 1 it is not hit at all and the click lands on the
    // button beneath.
    const std::vector<Case> cases = {
        {"disabled button still covers what lies beneath", [](Button& b) { b.interactable = false; }, 0, 0},
        {"non-interactable group", [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().interactable = false; },
         0, 0},
        {"zero-alpha group lets the click through",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f; }, 0, 1},
        {"group not blocking raycasts lets it through",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 0, 1},
        {"disabled graphic takes no hit", [](Button& b) { b.gameObject().GetComponent<Image>()->SetEnabled(false); }, 0,
         1},
        {"hidden object takes no hit", [](Button& b) { b.gameObject().SetActive(false); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = MakeCanvas();
        int bottom = 0, top = 0;
        MakeButton(canvas, "Bottom", {0, 0, 500, 500}, &bottom);
        Button& topButton = MakeButton(canvas, "Top", {0, 0, 500, 500}, &top);
        c.disable(topButton);
        Click({250, 250});
        EXPECT_EQ(top, c.topClicks);
        EXPECT_EQ(bottom, c.bottomClicks);
        // The counters are local to this pass and the buttons point at them, so the canvas must go
        // before the next case. Left in place, its buttons would also cover the same spot as the
        // next pair.
        world().Destroy(&canvas);
        engine->RunFrames(1);
    }
}

TEST_F(PointerRoutingTest, GroupsAboveDisableAWholeSubtree) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeBox(canvas, "Panel", {0, 0, 1080, 1920});
    auto& group = panel.AddComponent<CanvasGroup>();
    int clicks = 0;
    Button& button = MakeButton(panel, "Button", {100, 100, 200, 200}, &clicks);
    // The group sits on the parent, not on the button, whose own interactable flag stays
    // untouched.
    group.interactable = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 0);
    // The tint is brought up to date by a frame, so one runs before it is compared.
    engine->RunFrames(1);
    EXPECT_EQ(button.targetGraphic->stateTint, button.disabledColor);  // looks disabled
    // Nothing is latched: once the group allows it again, the same button takes the click.
    group.interactable = true;
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, TheTintFollowsEveryChangeOnTheNextFrame) {
    // Canvas/Outer/Panel(group)/Button and Canvas/Locked(group, not
    // interactable); a frame runs before each change, so a kept answer
    // that missed the change would show.
    struct Tree {
        // These pointers own nothing; the objects belong to the world and are gone once the case's
        // canvas is destroyed.
        GameObject *outer, *locked;
        CanvasGroup *panelGroup, *lockedGroup;
        Button* button;
    };
    struct Case {
        const char* what;
        void (*change)(Tree&);
        bool interactableAfter;
    };
    // The last two cases lock the button by moving it and then lift the lock, so they expect true.
    // They catch an answer that notices the new parent but not the later change to its group.
    const Case cases[] = {
        {"button made non-interactable", [](Tree& t) { t.button->interactable = false; }, false},
        {"its group made non-interactable", [](Tree& t) { t.panelGroup->interactable = false; }, false},
        {"a non-interactable group added above",
         [](Tree& t) { t.outer->AddComponent<CanvasGroup>().interactable = false; }, false},
        {"moved under a non-interactable group", [](Tree& t) { t.button->gameObject().SetParent(t.locked); }, false},
        {"button deactivated", [](Tree& t) { t.button->gameObject().SetActive(false); }, false},
        {"an ancestor deactivated", [](Tree& t) { t.outer->SetActive(false); }, false},
        {"under a locked group that is then disabled",
         [](Tree& t) {
             t.button->gameObject().SetParent(t.locked);
             t.lockedGroup->SetEnabled(false);
         },
         true},
        {"under a locked group that is then destroyed",
         [](Tree& t) {
             t.button->gameObject().SetParent(t.locked);
             // Only the group component is destroyed; the object that held it stays, and the
             // button stays beneath it.
             t.button->world().Destroy(t.lockedGroup);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = MakeCanvas();
        Tree t{};
        t.outer = &MakeBox(canvas, "Outer", {0, 0, 1080, 1920});
        GameObject& panel = MakeBox(*t.outer, "Panel", {0, 0, 1080, 1920});
        t.panelGroup = &panel.AddComponent<CanvasGroup>();
        t.locked = &MakeBox(canvas, "Locked", {0, 0, 1080, 1920});
        t.lockedGroup = &t.locked->AddComponent<CanvasGroup>();
        t.lockedGroup->interactable = false;
        int clicks = 0;
        t.button = &MakeButton(panel, "Button", {100, 100, 200, 200}, &clicks);
        // These frames let the interactable state and the normal tint settle, so that the change
        // has an older answer to overturn.
        engine->RunFrames(2);
        ASSERT_TRUE(t.button->IsInteractable());
        ASSERT_EQ(t.button->targetGraphic->stateTint, t.button->normalColor);
        c.change(t);
        // The answer must be right at once, before another frame runs; only the tint may wait for
        // the next one.
        EXPECT_EQ(t.button->IsInteractable(), c.interactableAfter);
        engine->RunFrames(1);
        // Cases that deactivate the button or an ancestor skip the tint check, as a hidden button
        // shows none.
        if (t.button->gameObject().ActiveInHierarchy()) {
            EXPECT_EQ(t.button->targetGraphic->stateTint,
                      c.interactableAfter ? t.button->normalColor : t.button->disabledColor);
        }
        world().Destroy(&canvas);
        engine->RunFrames(1);
    }
}

TEST_F(PointerRoutingTest, NotificationsBubbleToTheNearestHandler) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "Button", {100, 100, 400, 200}, &clicks);
    // As a child the label lies above the button's own image and takes the hit. It handles no
    // clicks, so the notification climbs to its parent.
    GameObject& label = MakeBox(button.gameObject(), "Label", {0, 0, 400, 200});
    label.AddComponent<Text>().text = "押す";
    Click({200, 150});  // hits the label, reaches the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, UpGoesToThePressedElementAndClicksNeedTheReleaseOverIt) {
    GameObject& canvas = MakeCanvas();
    GameObject& pad = MakeBox(canvas, "Pad", {100, 100, 200, 200});
    pad.AddComponent<Image>();
    auto& recorder = pad.AddComponent<Recorder>();
    GameObject& other = MakeBox(canvas, "Other", {500, 100, 200, 200});
    other.AddComponent<Image>();
    auto& otherRecorder = other.AddComponent<Recorder>();

    Down({150, 150});
    // The pad spans 100 to 300 on both axes, so this move stays on it and the next one, at x 600,
    // is over the other element.
    Move({160, 170});
    Move({600, 150});  // left the pad: drags still go to it
    Up({600, 150});    // released over another element: up, but no click
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_TRUE(otherRecorder.log.empty());
    // Index 1 is the first drag. Its delta is measured from the previous position, 170 - 150 = 20
    // in y, while the press position stays where the pointer went down.
    const PointerEvent& drag = recorder.events[1];
    EXPECT_FLOAT_EQ(drag.position.x, 160);
    EXPECT_FLOAT_EQ(drag.delta.y, 20);
    EXPECT_FLOAT_EQ(drag.pressPosition.x, 150);
    EXPECT_EQ(drag.target.Get(), &pad);

    // Only the log is cleared; the events keep the earlier entries, so indices no longer match
    // from here on.
    recorder.log.clear();
    Down({150, 150});
    // The release is 40 units from the press on each axis but still over the pad, which is enough
    // for a click. The up comes before the click.
    Up({190, 190});
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, PressesOnNothingGoToTheMissedPointerFallback) {
    // The canvas holds no element, so the press has no target, and the move and the release that
    // follow it go to the fallback as well.
    MakeCanvas();
    std::vector<InputEventType> missed;
    ui->Input().onMissedPointer = [&](InputEventType type, const PointerEvent& e) {
        missed.push_back(type);
        EXPECT_FLOAT_EQ(e.position.x, 40);
    };
    // The x stays at 40 throughout because the callback checks it for each event; only y changes.
    Down({40, 40});
    Move({40, 60});
    Up({40, 80});
    EXPECT_EQ(missed, (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerMove,
                                                   InputEventType::PointerUp}));
}

TEST_F(PointerRoutingTest, PointerPositionsMapThroughTheLetterbox) {
    // 540 / 1080 gives the scale, the canvas is then 1920 * 0.5 = 960 px high, and the remaining
    // 240 px are shared by the two bars.
    renderer.size = {540, 1200};  // scale 0.5, bars of 120 px above and below
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "Corner", {0, 0, 100, 100}, &clicks);
    InputEvent e;
    // Injected positions are surface pixels, unlike those given to Click: x is 10 / 0.5 = 20 and y
    // is (125 - 120) / 0.5 = 10.
    e.position = {10, 125};  // canvas (20, 10)
    e.type = InputEventType::PointerDown;
    engine->InjectInput(e);
    e.type = InputEventType::PointerUp;
    // Press and release are both queued before a single frame runs, and must still pair up as one
    // click.
    engine->InjectInput(e);
    engine->RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->Input().HitTest(*engine, {10, 110}), nullptr);  // in the bar above the canvas
}

TEST_F(PointerRoutingTest, ElementsReachingPastTheCanvasTakeNoHitsInTheBars) {
    // The height decides the scale, 900 / 1920. The canvas is then 1080 * 0.46875 = 506.25 px
    // wide, which leaves about 547 px on either side.
    renderer.size = {1600, 900};  // scale 0.46875: the canvas spans x 547 to 1053, bars beside it
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    // On the surface the picture runs from about x 167 to 1433, so the points probed at 540 and
    // 1060 lie on it and are refused only because they are outside the canvas.
    MakeButton(canvas, "Wide", {-810, 800, 2700, 300}, &clicks);  // a picture wider than the canvas
    const float y = Screen({0, 950}).y;
    EXPECT_NE(ui->Input().HitTest(*engine, {600, y}), nullptr) << "inside the canvas";
    EXPECT_EQ(ui->Input().HitTest(*engine, {540, y}), nullptr) << "in the bar on the left";
    EXPECT_EQ(ui->Input().HitTest(*engine, {1060, y}), nullptr) << "in the bar on the right";
    int missed = 0;
    ui->Input().onMissedPointer = [&](InputEventType, const PointerEvent&) { ++missed; };
    // Canvas x -300 is about 406 on the surface, well inside the left bar.
    Click({-300, 950});  // on the picture's part left of the canvas
    EXPECT_EQ(clicks, 0);
    // The press and the release each reach the fallback, which makes two.
    EXPECT_EQ(missed, 2) << "a press in the bars is a missed press";
}

}  // namespace
}  // namespace kagi
