// The event base: required points asked at every touch, the order of the
// hooks when components share a hot spot, and connecting to unset hot spots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TableFixture.h"
#include "engine/scene/World.h"
#include "events/EventBase.h"
#include "events/EventController.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "scenes/GameTypes.h"

namespace kagi {
namespace {

// Records the hooks it is called with, under its name.
class HookRecorder : public EventBase {
public:
    // The recorders of a test all write to this one list, so it shows the order of calls across
    // components as well as within one. It is not owned here and has to be set before the first
    // hook runs, because the hooks use it without a check.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void OnTouch() override { journal->push_back(label + ".OnTouch"); }
    void OnTouchWithObject(EventObject& obj) override { journal->push_back(label + ".OnTouchWithObject " + obj.Key); }
    void OnTouchUp() override { journal->push_back(label + ".OnTouchUp"); }
    void OnTouchUpWithObject(EventObject& obj) override {
        journal->push_back(label + ".OnTouchUpWithObject " + obj.Key);
    }
    // Only x is kept, cut to a whole number, so Moved({7, 7}) is recorded as "OnMoved 7".
    void OnMoved(Vec2 pos) override { journal->push_back(label + ".OnMoved " + std::to_string(int(pos.x))); }
    void OnMoved(Vec2 pos, EventObject& obj) override {
        journal->push_back(label + ".OnMovedWithObject " + std::to_string(int(pos.x)) + " " + obj.Key);
    }
};

class EventBaseTest : public test::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        RegisterGameTypes();
        // The rows make done1 and done2 done and open1 not done. The id no_row is left out on
        // purpose, for the case of a point the table does not list.
        UseShippedText("Event",
                       "Id,IsDone,IsOpenHint,IsOpenHint2\n"
                       "done1,True,False,False\ndone2,True,False,False\nopen1,False,False,False\n");
    }

    EventPoint& Point(const std::string& id) {
        GameObject& object = world.CreateObject(id);
        object.SetActive(false);  // a point that never starts: only its id is asked
        return object.AddComponent<EventPoint>();
    }
    EventObject& Spot(const std::string& key) {
        EventObject& spot = world.CreateObject("spot " + key).AddComponent<EventObject>();
        spot.Key = key;
        return spot;
    }
    // Spots and required points are filled in after the component is added, so the caller has to
    // run a frame afterwards: the connection to the hot spots is made there, from the lists as
    // they stand then.
    HookRecorder& Recorder(const std::string& label, std::vector<Handle<EventObject>> spots,
                           std::vector<Handle<EventPoint>> required = {}) {
        HookRecorder& r = world.CreateObject(label).AddComponent<HookRecorder>();
        r.journal = &journal;
        r.label = label;
        r.EventObjects = std::move(spots);
        r.RequireEvent = std::move(required);
        return r;
    }

    World world;
    std::vector<std::string> journal;
};

TEST_F(EventBaseTest, IsDoneRequireEventHoldsOnlyWhenEveryRequiredPointIsDone) {
    EventPoint& done1 = Point("done1");
    EventPoint& done2 = Point("done2");
    EventPoint& open1 = Point("open1");
    EventPoint& noRow = Point("no_row");
    struct Case {
        const char* name;
        std::vector<Handle<EventPoint>> required;
        bool expected;
    };
    // The open point stands once last and once first, so neither a check that stops at the first
    // done entry nor one that keeps the last answer would pass. An empty list counts as done,
    // while a missing row and an unset handle count as not done.
    const Case cases[] = {
        {"none required", {}, true},
        {"one done", {&done1}, true},
        {"two done", {&done1, &done2}, true},
        {"one of two not done", {&done1, &open1}, false},
        {"not done first", {&open1, &done1}, false},
        {"no row in the table", {&noRow}, false},
        {"an unset entry", {Handle<EventPoint>(), &done1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame is run here, so the answer has to come from RequireEvent and the table, not
        // from anything prepared at the start of the component.
        EventBase& base = world.CreateObject(c.name).AddComponent<EventBase>();
        base.RequireEvent = c.required;
        EXPECT_EQ(base.IsDoneRequireEvent(), c.expected);
    }
}

TEST_F(EventBaseTest, TouchesReachTheHooksFromTheFirstTouchAfterTheLastRequiredPointIsDone) {
    EventObject& spot = Spot("Tap");
    EventPoint& done1 = Point("done1");
    EventPoint& open1 = Point("open1");
    Recorder("r", {&spot}, {&done1, &open1});
    world.Frame(1.0f / 60);

    spot.Touch();
    spot.Moved({5, 5});
    spot.TouchUp();
    EXPECT_TRUE(journal.empty()) << "one required point is not done";

    // After this the recorder needs no new frame or new connection: the next touch asks again and
    // finds both points done.
    EventController::Done("open1");  // asked again at the next notification, not cached
    spot.Touch();
    spot.Moved({7, 7});
    spot.TouchUp();
    // The refused move to 5 is not made up for later, so 7 is the first position recorded. Each of
    // the three notifications gives two entries, the plain hook and then the one with the object.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.OnTouch", "r.OnTouchWithObject Tap", "r.OnMoved 7",
                                        "r.OnMovedWithObject 7 Tap", "r.OnTouchUp", "r.OnTouchUpWithObject Tap"}));
}

TEST_F(EventBaseTest, ComponentsSharingAHotSpotAllGetTheirPlainHookFirstInConnectionOrder) {
    EventObject& shared = Spot("Tap");
    EventObject& other = Spot("UseItem");
    Recorder("a", {&shared});
    Recorder("b", {&other, &shared});
    Recorder("none", {});  // listens to nothing, hears nothing
    world.Frame(1.0f / 60);

    // The plain hooks of both components run before the first hook with the object, so the order
    // is a, b, a, b and not a, a, b, b.
    shared.Touch();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnTouch", "b.OnTouch", "a.OnTouchWithObject Tap",
                                                 "b.OnTouchWithObject Tap"}));
    journal.clear();
    other.Touch();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnTouch", "b.OnTouchWithObject UseItem"}));
}

TEST_F(EventBaseTest, AnUnsetHotSpotIsSkippedWithAWarningAndADestroyedComponentHearsNothing) {
    EventObject& spot = Spot("Tap");
    // The unset handle comes first, so the connecting has to carry on past it to reach the real
    // spot at index 1.
    HookRecorder& r = Recorder("r", {Handle<EventObject>(), &spot});
    // Marked after the objects are built, so the single warning counted below comes from the frame
    // that connects them.
    MarkLog();
    world.Frame(1.0f / 60);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("EventObjects[0]"), std::string::npos) << Warnings()[0];

    // The spot outlives the recorder, so the empty journal shows that no hook of the destroyed
    // component is still called through it.
    world.Destroy(&r.gameObject());
    spot.Touch();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace kagi
