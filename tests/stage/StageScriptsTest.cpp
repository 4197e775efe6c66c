// The scripts of single items and events: the states of "i1013" without its
// key item, the colour cycle of "i1014" to the frame, the out-of-reach
// message of "e1030", "e1035" completing after its two events in either
// order (and at start when both were done before), and RotateAnimation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "app/GameManager.h"
#include "events/EventController.h"
#include "events/EventPoint.h"
#include "screen/TextView.h"
#include "stage/RotateAnimation.h"
#include "stage/e1030.h"
#include "stage/e1035.h"
#include "stage/i1013.h"
#include "stage/i1014.h"

namespace kagi::test {
namespace {

class StageScriptsTest : public StageFixture {
protected:
    /// A text window for the game controller.
    TextView& TextWindow() {
        GameObject& window = world().CreateObject("TextWindow");
        TextView& text = window.AddComponent<TextView>();
        text.textPanel = &window;
        game->TextView = &text;
        return text;
    }
    /// An event point completed by a tap on its one hot spot.
    EventPoint& TapPoint(const std::string& id) {
        auto& point = Make<EventPoint>(id, {"Tap"});
        point.PlaySoundOnDone = false;
        return point;
    }
    /// The stage's "e1035", of a type under which only its script completes it.
    e1035& SetItems(EventPoint& first, EventPoint& second) {
        auto& point = Make<e1035>("e1035", {});
        point.EventType = EventType::Original;
        point.EventPointSetItem1 = &first;
        point.EventPointSetItem2 = &second;
        point.onDone.push_back([this] { ++completions; });
        return point;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Frame(FRAME);
    }

    int completions = 0;  ///< onDone runs of "e1035"
};

TEST_F(StageScriptsTest, TheStatesOfI1013FollowItsButtonsButTheKeyStateWantsItsItem) {
    auto& item = Make<i1013>("i1013", {"set_state", "set_state", "set_state", "set_state", "Tap"});
    for (int k = 0; k < 4; ++k) item.ItemsStates.emplace_back(&Object("State" + std::to_string(k), k == 0));
    Spot(item, 4).Index = 1;  // another key with a state's index
    Frame(FRAME);
    auto shown = [&] {
        std::string states;
        for (const ObjectHandle& state : item.ItemsStates) states += state->ActiveSelf() ? '1' : '0';
        return states;
    };
    Spot(item, 2).Touch();
    EXPECT_EQ(shown(), "1000") << "the finger going down does nothing";
    Spot(item, 2).TouchUp();
    EXPECT_EQ(shown(), "0010");
    Spot(item, 4).TouchUp();
    EXPECT_EQ(shown(), "0010");
    Spot(item, 3).TouchUp();  // nothing selected (no item bar at all)
    EXPECT_EQ(shown(), "0010");
    item.SetState(9);
    EXPECT_EQ(shown(), "0000");
}

TEST_F(StageScriptsTest, TheColourOfI1014ChangesEveryOneAndAHalfSecondsFromTheFirstFrame) {
    constexpr float QUARTER = 0.25f;  // exact in binary: 1.5 s is six frames
    GameObject& object = world().CreateObject("i1014");
    Image& picture = world().CreateObject("Pen", &object).AddComponent<Image>();
    auto& item = object.AddComponent<i1014>();
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    item.Colors.assign(std::begin(colours), std::end(colours));
    item.ColorImage = &picture;
    Frame(QUARTER);
    std::vector<int> changes;  // frame numbers at which the colour changed
    Color last = picture.color;
    EXPECT_EQ(last, colours[0]) << "the first colour at once";
    std::vector<Color> seen{last};
    for (int frame = 1; frame <= 18; ++frame) {
        Frame(QUARTER);
        if (picture.color == last) continue;
        last = picture.color;
        changes.push_back(frame);
        seen.push_back(last);
    }
    EXPECT_EQ(changes, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(seen, (std::vector<Color>{colours[0], colours[1], colours[2], colours[0]}));

    world().Destroy(&object);
    Frame(QUARTER);  // the cycle ends with its object
}

TEST_F(StageScriptsTest, E1030SaysTheThingIsOutOfReachUntilTheLongItemIsUsed) {
    SaveEvents({{"e1030", false}});
    TextView& text = TextWindow();
    auto& point = Make<e1030>("e1030", {"UseItem", "Tap"});
    point.EventType = EventType::Original;
    point.EventUseItem.TargetItemId = "i1012";
    Frame(FRAME);
    Spot(point, 1).TouchUp();
    EXPECT_FALSE(text.isStartText) << "another key";
    Spot(point, 0).Touch();
    EXPECT_FALSE(text.isStartText) << "the finger going down";
    Spot(point, 0).TouchUp();  // nothing selected
    EXPECT_TRUE(text.isStartText);
    EXPECT_EQ(text.scenarios, std::vector<std::string>{e1030::OUT_OF_REACH_MESSAGE});
    EXPECT_FALSE(point.IsDone());
}

TEST_F(StageScriptsTest, E1030OnceDoneSaysNothing) {
    SaveEvents({{"e1030", true}});
    TextView& text = TextWindow();
    auto& point = Make<e1030>("e1030", {"UseItem"});
    Frame(FRAME);
    Spot(point, 0).TouchUp();
    EXPECT_FALSE(text.isStartText);
}

TEST_F(StageScriptsTest, E1035CompletesOnceAfterItsTwoEventsInEitherOrder) {
    for (bool firstOne : {true, false}) {
        SCOPED_TRACE(firstOne ? "first, then second" : "second, then first");
        SaveEvents({{"set1", false}, {"set2", false}, {"e1035", false}});
        completions = 0;
        EventPoint& first = TapPoint("set1");
        EventPoint& second = TapPoint("set2");
        e1035& both = SetItems(first, second);
        RunFrames(1);
        Spot(firstOne ? first : second, 0).Touch();
        RunFrames(30);
        EXPECT_FALSE(both.IsDone()) << "one of two";
        Spot(firstOne ? second : first, 0).Touch();
        RunFrames(6);  // 0.1 s: the second event is done and checks
        EXPECT_FALSE(both.IsDone());
        RunFrames(6);  // its own 0.1 s
        EXPECT_TRUE(both.IsDone());
        EXPECT_TRUE(GameManager::Instance()->EnablePlayerInput);
        RunFrames(30);
        EXPECT_EQ(completions, 1);
        for (GameObject* object : {&first.gameObject(), &second.gameObject(), &both.gameObject()}) {
            world().Destroy(object);
        }
        RunFrames(1);
    }
}

TEST_F(StageScriptsTest, E1035FollowsEventsDoneInAnEarlierRunAndCompletesAtStartWhenBothAre) {
    struct Case {
        bool firstDone, secondDone, selfDone;
        bool doneAfterStart;  ///< done 0.1 s after the scene starts, with no touch
    };
    const Case cases[] = {
        {true, true, false, true},    // the game ended between the two: completed at start
        {true, false, false, false},  // waits for the second
        {true, true, true, true},     // done before: stays done, runs nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstDone) + std::to_string(c.secondDone) + std::to_string(c.selfDone));
        SaveEvents({{"set1", c.firstDone}, {"set2", c.secondDone}, {"e1035", c.selfDone}});
        completions = 0;
        EventPoint& first = TapPoint("set1");
        EventPoint& second = TapPoint("set2");
        e1035& both = SetItems(first, second);
        RunFrames(8);
        EXPECT_EQ(both.IsDone(), c.doneAfterStart);
        EXPECT_EQ(completions, c.doneAfterStart && !c.selfDone ? 1 : 0);
        if (!c.secondDone) {
            Spot(second, 0).Touch();
            RunFrames(14);
            EXPECT_TRUE(both.IsDone()) << "the first was done in an earlier run";
            EXPECT_EQ(completions, 1);
        }
        for (GameObject* object : {&first.gameObject(), &second.gameObject(), &both.gameObject()}) {
            world().Destroy(object);
        }
        RunFrames(1);
    }
}

TEST_F(StageScriptsTest, RotateAnimationTurnsAFixedAngleEveryFrameAboutTheChosenAxis) {
    struct Case {
        bool defaults;  ///< as created: 2 degrees about the backward axis
        bool rot;
        float angle;
        float afterThree;  ///< z angle after three frames, degrees
    };
    const Case cases[] = {{true, true, 2.0f, -6.0f}, {false, false, 2.0f, 6.0f}, {false, true, 150.0f, -90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rot) + " " + std::to_string(c.angle));
        GameObject& fan = world().CreateObject("Fan");
        auto& spin = fan.AddComponent<RotateAnimation>();
        if (!c.defaults) {
            spin.rot = c.rot;
            spin.angle = c.angle;
        }
        Frame(0.5f);  // per frame, whatever the frame's length
        Frame(FRAME);
        Frame(FRAME);
        EXPECT_FLOAT_EQ(fan.transform.localEulerAngles.z, c.afterThree);
        world().Destroy(&fan);
    }
}

}  // namespace
}  // namespace kagi::test
