// The state and switch events: door states and keys, the opening and
// closing door that always starts shut, the switch that acts on release,
// the text event's item condition and required events holding back touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "events/EventController.h"
#include "events/EventPoint.h"
#include "screen/TextView.h"
#include "stage/EventStatePattern1.h"
#include "stage/EventStatePattern2.h"
#include "stage/EventSwitch.h"
#include "stage/EventText.h"

namespace kagi::test {
namespace {

using Door1 = EventStatePattern1::DoorPattern;
using Door2 = EventStatePattern2::DoorPattern;

// Adds nothing to StageFixture; the subclass gives these tests a suite name of their own, and
// gtest builds a new fixture object for each of them.
class StateSwitchEventsTest : public StageFixture {};

// From Close each key opens its own side. From an open side the other side's key closes it, and
// its own key changes nothing. Keys are matched with their case, so "Left" is not "left".
TEST_F(StateSwitchEventsTest, DoorsWithTwoSidesFollowTheirKeysAndSoundOnEveryChange) {
    // Hot spots 0..3 are keyed "left", "right", "Left" and "open".
    struct Case {
        Door1 from;
        int spot;
        Door1 to;
        bool sound;  ///< a change plays SoundName
    };
    // Changing sides takes two touches: from LeftOpen, spot 1 ("right") gives Close, and only a
    // second touch there would give RightOpen, as the row for Close and spot 1 shows.
    const Case cases[] = {
        {Door1::Close, 0, Door1::LeftOpen, true},     {Door1::Close, 1, Door1::RightOpen, true},
        {Door1::LeftOpen, 0, Door1::LeftOpen, false}, {Door1::LeftOpen, 1, Door1::Close, true},
        {Door1::RightOpen, 0, Door1::Close, true},    {Door1::RightOpen, 1, Door1::RightOpen, false},
        {Door1::Close, 2, Door1::Close, false},       {Door1::LeftOpen, 3, Door1::LeftOpen, false},
    };
    // Doors of earlier cases stay in the world, so the number keeps the names apart. The trace
    // reads it before the increment below: "case 3" is about "Doors3".
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n) + " from " + EnumName(c.from) + " on spot " + std::to_string(c.spot));
        auto& doors = Make<EventStatePattern1>("Doors" + std::to_string(n++), {"left", "right", "Left", "open"});
        doors.SoundName = "se_done";
        doors.Door = c.from;
        // The scene data shows what fits the starting state.
        GameObject& left = Object("LeftInside", c.from == Door1::LeftOpen);
        GameObject& right = Object("RightInside", c.from == Door1::RightOpen);
        doors.LeftObjects = {&left};
        doors.RightObjects = {&right};
        Frame(FRAME);
        // Marked after the first frame, so only sounds caused by the touch are counted.
        MarkAudio();

        // A press without a release is enough for doors, whereas EventSwitch waits for the
        // release.
        Spot(doors, static_cast<std::size_t>(c.spot)).Touch();
        EXPECT_EQ(doors.Door, c.to);
        EXPECT_EQ(left.ActiveSelf(), c.to == Door1::LeftOpen);
        EXPECT_EQ(right.ActiveSelf(), c.to == Door1::RightOpen);
        // The whole list is compared, so a change must play the sound exactly once and a touch
        // without effect must play nothing.
        EXPECT_EQ(ShotsSinceMark(), c.sound ? std::vector<std::string>{"se_done"} : std::vector<std::string>{});
    }
}

// The sound goes with the call that sets the state, not with objects being shown or hidden.
TEST_F(StateSwitchEventsTest, DoorsWithTwoSidesPlayTheirSoundEvenForAStateThatShowsNothing) {
    auto& doors = Make<EventStatePattern1>("Doors", {});
    doors.SoundName = "se_done";
    GameObject& left = Object("LeftInside", true);
    doors.LeftObjects = {&left};
    Frame(FRAME);
    MarkAudio();
    // Set directly, because no key leads to such a value. It is stored as given, neither refused
    // nor clamped, as the last check shows.
    doors.SetDoorPattern(static_cast<Door1>(7));
    EXPECT_EQ(ShotsSinceMark(), std::vector<std::string>{"se_done"});
    EXPECT_TRUE(left.ActiveSelf()) << "a value outside the three leaves the objects alone";
    EXPECT_EQ(static_cast<int>(doors.Door), 7);
}

TEST_F(StateSwitchEventsTest, AnOpeningDoorStartsShutWhateverTheSceneSaysAndMakesNoSound) {
    auto& locker = Make<EventStatePattern2>("Locker", {"open", "close"});
    // The door state and both objects are set to the opposite of a shut door, so the checks after
    // the first frame can only pass if starting up resets all three.
    locker.Door = Door2::Open;
    GameObject& inside = Object("Inside", true);
    GameObject& front = Object("Front", false);
    locker.OpenObjects = {&inside};
    locker.CloseObjects = {&front};
    // Marked before the first frame, so the check at the end covers the start as well as the four
    // touches.
    MarkAudio();
    Frame(FRAME);
    EXPECT_EQ(locker.Door, Door2::Close);
    EXPECT_FALSE(inside.ActiveSelf());
    EXPECT_TRUE(front.ActiveSelf());

    Spot(locker, 1).Touch();  // "close" on a closed door
    EXPECT_EQ(locker.Door, Door2::Close);
    Spot(locker, 0).Touch();
    EXPECT_EQ(locker.Door, Door2::Open);
    EXPECT_TRUE(inside.ActiveSelf());
    EXPECT_FALSE(front.ActiveSelf());
    Spot(locker, 0).Touch();  // "open" on an open door
    EXPECT_EQ(locker.Door, Door2::Open);
    Spot(locker, 1).Touch();
    EXPECT_EQ(locker.Door, Door2::Close);
    EXPECT_FALSE(inside.ActiveSelf());
    EXPECT_TRUE(front.ActiveSelf());
    EXPECT_TRUE(ShotsSinceMark().empty());
}

// Each pass goes from the starting state to the other one and back, so both directions are tested
// from both starts.
TEST_F(StateSwitchEventsTest, ASwitchActsOnTheReleaseAndShowsOnlyTheWayToTheOtherState) {
    for (EventSwitch::Switch start : {EventSwitch::Switch::Off, EventSwitch::Switch::On}) {
        SCOPED_TRACE(EnumName(start));
        auto& light = Make<EventSwitch>("Light" + EnumName(start), {"on", "off", "Tap"});
        light.SwitchState = start;
        // Created visible in both passes: when starting at Off, the first frame has to hide it to
        // match the state.
        GameObject& lamp = Object("Lamp", true);
        light.TargetObjects = {&lamp};
        Frame(FRAME);
        EventObject& on = Spot(light, 0);
        EventObject& off = Spot(light, 1);
        EventObject& other = Spot(light, 2);
        const bool isOn = start == EventSwitch::Switch::On;
        EXPECT_EQ(lamp.ActiveSelf(), isOn);
        // The spot shown is the one whose key differs from the current state: while the light is
        // off, only "on" can be seen.
        EXPECT_EQ(on.gameObject().ActiveSelf(), !isOn);
        EXPECT_EQ(off.gameObject().ActiveSelf(), isOn);
        EXPECT_FALSE(other.gameObject().ActiveSelf()) << "a hot spot of another key is never shown";

        // The visible spot: starting at Off this is "on", and its release lights the lamp, hides
        // "on" and shows "off".
        EventObject& toOther = isOn ? off : on;
        toOther.Touch();
        EXPECT_EQ(light.SwitchState, start) << "the finger going down does nothing";
        toOther.TouchUp();
        EXPECT_EQ(lamp.ActiveSelf(), !isOn);
        EXPECT_EQ(on.gameObject().ActiveSelf(), isOn);
        EXPECT_EQ(off.gameObject().ActiveSelf(), !isOn);

        toOther.TouchUp();  // released again on the now hidden spot: already in that state
        EXPECT_EQ(lamp.ActiveSelf(), !isOn);
        // The spot that the first change made visible; tapping it brings back the starting state.
        Tap(isOn ? on : off);
        EXPECT_EQ(light.SwitchState, start);
        EXPECT_EQ(lamp.ActiveSelf(), isOn);
    }
}

TEST_F(StateSwitchEventsTest, ATextThatNeedsAnItemIsSilentWithNothingSelected) {
    GameObject& window = world().CreateObject("TextWindow");
    TextView& text = window.AddComponent<TextView>();
    text.textPanel = &window;
    // The event is never handed a window itself; its text gets to this one through the game
    // controller.
    game->TextView = &text;
    auto& poster = Make<EventText>("Poster", {"Tap"});
    poster.Texts = {"小さな字で何か書いてある。"};
    poster.NeedSelectItem = true;
    poster.TargetItemId = "i1001";
    Frame(FRAME);
    Spot(poster, 0).Touch();  // no item controller, so nothing is selected
    EXPECT_FALSE(text.isStartText);

    // TargetItemId stays set, yet the same touch now starts the text: the id counts only while
    // NeedSelectItem is true.
    poster.NeedSelectItem = false;
    Spot(poster, 0).Touch();
    EXPECT_TRUE(text.isStartText);
    EXPECT_EQ(text.scenarios, poster.Texts);
}

TEST_F(StateSwitchEventsTest, ASwitchPlaysItsSoundOnEachChangeOnly) {
    auto& quiet = Make<EventSwitch>("Quiet", {"on", "off"});
    auto& light = Make<EventSwitch>("Light", {"on", "off"});
    // Set before the first frame, so that the first tap on "on" is a real change; a switch left
    // alone starts at On, as the test of required events shows.
    quiet.SwitchState = light.SwitchState = EventSwitch::Switch::Off;
    light.SoundName = "se_done";
    Frame(FRAME);
    MarkAudio();
    Tap(Spot(quiet, 0));
    EXPECT_TRUE(ShotsSinceMark().empty()) << "no sound named: none played";
    Tap(Spot(light, 0));
    Tap(Spot(light, 0));  // on again: no change
    Tap(Spot(light, 1));
    // Three taps but two changes: Off to On plays, On to On is silent, On to Off plays.
    EXPECT_EQ(ShotsSinceMark(), (std::vector<std::string>{"se_done", "se_done"}));
}

TEST_F(StateSwitchEventsTest, RequiredEventsNotAllDoneHoldBackTouchesAndReleases) {
    // One of the two is already done, so the taps below show that a single missing event is enough
    // to hold everything back.
    SaveEvents({{"e1", true}, {"e2", false}});
    EventPoint& first = world().CreateObject("e1").AddComponent<EventPoint>();
    EventPoint& second = world().CreateObject("e2").AddComponent<EventPoint>();
    auto& doors = Make<EventStatePattern1>("Doors", {"left"});
    doors.RequireEvent = {&first, &second};
    // Needs only "off", because the switch starts at On and that tap would change it if nothing
    // held it back.
    auto& light = Make<EventSwitch>("Light", {"off"});
    light.RequireEvent = {&first, &second};
    Frame(FRAME);
    Tap(Spot(doors, 0));
    Tap(Spot(light, 0));
    EXPECT_EQ(doors.Door, Door1::Close);
    EXPECT_EQ(light.SwitchState, EventSwitch::Switch::On);

    // No frame runs between this and the taps, so the requirement has to be looked up at each
    // touch; a result kept from the start would still block them.
    EventController::Done("e2");
    Tap(Spot(doors, 0));
    Tap(Spot(light, 0));
    EXPECT_EQ(doors.Door, Door1::LeftOpen);
    EXPECT_EQ(light.SwitchState, EventSwitch::Switch::Off);
}

}  // namespace
}  // namespace kagi::test
