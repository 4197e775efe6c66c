// Sliders and toggles: player input reports changes, code-set values do not,
// toggle groups stay exclusive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace kagi {
namespace {

using test::UiFixture;

// A slider whose track is 400 px long, so with the range 0 to 1 each 100 px of pointer travel is
// worth 0.25. The listener's values are kept in reports, and an empty list means that no listener
// was told of a change.
class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas();
        // Track from x 100 to 500; the fill and the handle live in it.
        GameObject& object = MakeBox(canvas, "Slider", {100, 400, 400, 60});
        object.AddComponent<Image>();
        slider = &object.AddComponent<Slider>();
        GameObject& fill = MakeBox(object, "Fill", {0, 0, 0, 60});
        fill.AddComponent<Image>();
        GameObject& handle = MakeBox(object, "Handle", {0, 0, 40, 60});
        // With the pivot at its horizontal middle the handle is centred on the value: at 1 it
        // spans x 480 to 520.
        handle.GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
        handle.AddComponent<Image>();
        slider->fillRect.Reset(fill.GetComponent<RectTransform>());
        slider->handleRect.Reset(handle.GetComponent<RectTransform>());
        slider->onValueChangedActions.push_back([this](float v) { reports.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> reports;
};

TEST_F(SliderTest, PressAndDragMoveTheValueAndReport) {
    // Away from the handle, which is around x 100 at value 0, a press moves the value straight to
    // the pointer: (200 - 100) / 400 = 0.25.
    Down({200, 430});  // a quarter along
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Move({400, 430});
    Move({900, 430});  // past the end: clamped
    Up({900, 430});
    // The release at the same place changes nothing, so it adds no fourth report.
    EXPECT_EQ(reports, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The visuals follow: the fill reaches the value, the handle sits on it.
    EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect->CanvasRect().Center().x, 500.0f);
}

TEST_F(SliderTest, TheHandleIsGrabbedAnywhereOnItWithoutAJump) {
    // The press has to find the handle by where it is, not through its image. At x 515 and 84 the
    // pointer is even outside the track, which ends at 500 and starts at 100.
    slider->handleRect->gameObject().GetComponent<Image>()->raycastTarget = false;  // as scene data may leave it
    struct Case {
        float value;
        float pressX;  // the handle spans the value's x +- 20
        const char* where;
    };
    const Case cases[] = {{1.0f, 515.0f, "its outer half, past the track's end"},
                          {1.0f, 500.0f, "its centre at 100%"},
                          {0.0f, 100.0f, "its centre at 0%"},
                          {0.0f, 84.0f, "its outer half, before the track's start"},
                          {0.5f, 290.0f, "off its centre, mid-track"}};
    for (const Case& c : cases) {
        slider->SetValue(c.value);
        engine->RunFrames(1);
        reports.clear();
        // A grab leaves the value as it was, so this counter is what shows that the press was
        // taken. It keeps growing from case to case, hence the comparison with the earlier count.
        const int before = slider->AcceptedInputs();
        Down({c.pressX, 430});
        EXPECT_EQ(slider->AcceptedInputs(), before + 1) << c.where;
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.where << ": grabbed, no jump";
        // Moves away from the nearer end so that clamping cannot hide a wrong distance.
        const float delta = c.value >= 0.5f ? -100.0f : 100.0f;  // a quarter of the track
        Move({c.pressX + delta, 430});
        Up({c.pressX + delta, 430});
        // The distance between pointer and handle is kept: pressed at 515 and moved to 415, the
        // value goes from 1 to 0.75. Following the bare pointer position would give (415 - 100) /
        // 400 = 0.7875.
        EXPECT_FLOAT_EQ(slider->Value(), c.value + delta / 400.0f) << c.where << ": moved as far as the pointer";
    }
}

TEST_F(SliderTest, CodeSetValuesAreSilentAndClamped) {
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    // Whole numbers apply to values set by code too: 3.4 becomes 3.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValueWithoutNotify(42.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // Covers both setters: SetValue reports nothing either, although only the other one says so in
    // its name.
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 1.0f);
    // Halfway along the track, and clear of the handle, which now sits at x 500. Half of the range
    // 0 to 10 is 5, and this change by the player is reported.
    Down({300, 430});
    EXPECT_EQ(reports, (std::vector<float>{5.0f}));
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    Down({400, 430});
    Move({450, 430});
    // Still the starting value; an accepted press at x 400 would have given 0.75.
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(reports.empty());
}

class ToggleTest : public UiFixture {
protected:
    Toggle& MakeToggle(GameObject& parent, const char* name, float x, ToggleGroup* group, bool on) {
        GameObject& object = MakeBox(parent, name, {x, 100, 100, 100});
        object.AddComponent<Image>();
        GameObject& check = MakeBox(object, "Check", {20, 20, 60, 60});
        auto& mark = check.AddComponent<Image>();
        // The mark covers the middle of the toggle, where the tests click, and must not take the
        // pointer there.
        mark.raycastTarget = false;
        auto& toggle = object.AddComponent<Toggle>();
        toggle.graphic.Reset(&mark);
        // The state is set before joining, so a toggle that is already on meets the group as it
        // joins and the group has to settle the conflict.
        toggle.SetIsOn(on);
        toggle.SetGroup(group);
        // Added last, so nothing that happens during setup reaches the log. The name is kept as a
        // bare pointer and has to outlive the toggle, as the literals passed here do.
        toggle.onValueChangedActions.push_back([this, name, &toggle](bool on) {
            // Every listener sees the final state of the whole group.
            std::string states;
            // One digit per toggle in the order they were made: "on-010" means that "on" went off
            // while only the second toggle was on. The list is read when the listener runs, so
            // toggles made later are included.
            for (Toggle* t : toggles) states += t->IsOn() ? '1' : '0';
            log.push_back(std::string(name) + (on ? "+" : "-") + states);
            (void)toggle;
        });
        toggles.push_back(&toggle);
        return toggle;
    }
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, GroupStaysExclusiveAndReportsAfterAllStatesChanged) {
    GameObject& canvas = MakeCanvas();
    auto& group = canvas.AddComponent<ToggleGroup>();
    Toggle& on = MakeToggle(canvas, "on", 100, &group, true);
    Toggle& off = MakeToggle(canvas, "off", 300, &group, false);
    Toggle& third = MakeToggle(canvas, "third", 500, &group, true);  // joins on: gives way
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&on}));
    EXPECT_FALSE(third.IsOn());

    Click({350, 150});  // the player picks "off"
    // The toggle that goes off reports first, yet its entry already shows the new one as on: both
    // states change before either listener runs.
    EXPECT_EQ(log, (std::vector<std::string>{"on-010", "off+010"}));
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&off}));
    engine->RunFrames(1);
    EXPECT_FALSE(on.graphic->Enabled());
    EXPECT_TRUE(off.graphic->Enabled());

    log.clear();
    Click({350, 150});  // the one that is on cannot be switched off by the player
    EXPECT_TRUE(off.IsOn());
    EXPECT_TRUE(log.empty());

    on.SetIsOn(true);  // code: exclusive, silent
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&on}));
    EXPECT_TRUE(log.empty());

    group.allowSwitchOff = true;
    // With switching off allowed, a click on the toggle that is on leaves the group with none, and
    // only that toggle reports.
    Click({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"on-000"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, HiddenTogglesLeaveTheGroup) {
    GameObject& canvas = MakeCanvas();
    auto& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle(canvas, "a", 100, &group, true);
    Toggle& b = MakeToggle(canvas, "b", 300, &group, false);
    a.gameObject().SetActive(false);
    // If the hidden toggle were still a member, turning this one on would switch it off.
    b.SetIsOn(true);
    EXPECT_TRUE(a.IsOn());  // not a member while hidden
    // Hidden toggles are missing from the member list as well, not just spared by the exclusive
    // rule.
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&b}));
}

}  // namespace
}  // namespace kagi
