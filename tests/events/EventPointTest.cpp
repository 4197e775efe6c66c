// Event points with the real managers and hand-driven frames: the timing of
// every done effect from the touch, related points and cycles, the row of a
// point the table does not list, the done sound, riddle points, game clear
// and followers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/ManagerFixture.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "engine/storage/Storage.h"
#include "inventory/ItemController.h"
#include "events/EventChain.h"
#include "events/EventController.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "screen/GameController.h"
#include "stage/EventRiddleTextValue.h"

namespace kagi {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class EventPointTest : public test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // A saved table takes precedence over the shipped one.
        ASSERT_TRUE(Storage::WriteText("Event",
                                       "Id,IsDone,IsOpenHint,IsOpenHint2\n"
                                       "a,False,False,False\nb,False,False,False\nc,False,False,False\n"
                                       "fx0,False,False,False\nfx1,False,False,False\nfx2,False,False,False\n"
                                       "fx3,False,False,False\ndone,True,False,False"));
        for (const char* manager : {"Prefabs/GameManager", "Prefabs/ActiveUtility", "Prefabs/SoundManager",
                                    "Prefabs/ScreenManager"}) {
            Spawn(manager);
        }
        controller = &world().CreateObject("GameController").AddComponent<GameController>();
    }

    // A point with one hot spot of key `key`; it starts with the next frame.
    EventPoint& Point(const std::string& id, kagi::EventType type = kagi::EventType::Tap,
                      const std::string& key = "Tap") {
        GameObject& object = world().CreateObject(id);
        auto& point = object.AddComponent<EventPoint>();
        point.EventType = type;
        auto& spot = world().CreateObject(id + "_spot", &object).AddComponent<EventObject>();
        spot.Key = key;
        point.EventObjects.emplace_back(&spot);
        point.onDone.push_back([this, id] { doneListeners.push_back(id); });
        return point;
    }
    static EventObject& SpotOf(EventPoint& point) { return *point.EventObjects.front().Get(); }
    bool Input() const { return GameManager::Instance()->EnablePlayerInput; }
    std::string SavedEvent() const { return Storage::ReadText("Event").value_or("<none>"); }

    GameController* controller = nullptr;
    std::vector<std::string> doneListeners;
};

TEST_F(EventPointTest, EachDoneEffectHoldsInputFromTheTouchToItsEndExactlyToTheFrame) {
    // Frames counted from the touch, at 60 per second: 0.1 s before the
    // effect, then the effect's own waits.
    struct Case {
        EventEffectType effect;
        int doneFrame;     ///< the row is marked in this frame
        int inputFrame;    ///< player input comes back in this frame
        int lockFrom, lockTo;  ///< frames with the interface lock held (none: 0, 0)
    };
    const Case cases[] = {
        {EventEffectType::None, 6, 6, 0, 0},
        {EventEffectType::Wait, 51, 51, 0, 0},                // 0.1 + 0.75
        {EventEffectType::DisableInterfaces, 111, 111, 51, 110},  // lock 0.85 .. 1.85
        {EventEffectType::FadeOut, 54, 96, 0, 0},             // covered at 0.1 + 0.3 + 0.5, shown 0.7 later
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.effect));
        const std::string id = "fx" + std::to_string(n++);  // a row of its own per case
        EventPoint& point = Point(id);
        point.EventDoneEffect = c.effect;
        Frame(FRAME);  // the point starts
        SpotOf(point).Touch();
        EXPECT_FALSE(Input()) << "input goes off at the touch";
        int doneAt = -1, inputAt = -1, lockFrom = 0, lockTo = 0;
        for (int frame = 1; frame <= 150; ++frame) {
            Frame(FRAME);
            if (doneAt < 0 && point.IsDone()) doneAt = frame;
            if (inputAt < 0 && Input()) inputAt = frame;
            if (!controller->DisableInterfaceViewsDictionary.empty()) {
                if (lockFrom == 0) lockFrom = frame;
                lockTo = frame;
            }
        }
        EXPECT_EQ(doneAt, c.doneFrame);
        EXPECT_EQ(inputAt, c.inputFrame);
        EXPECT_EQ(lockFrom, c.lockFrom);
        EXPECT_EQ(lockTo, c.lockTo);
        EXPECT_EQ(doneListeners.back(), id);
    }
}

// Each completion holds input by its own lock: the first finish to come
// never gives input back while another completion is still under way, and a
// completion that ends without its finish lets go of its lock.
TEST_F(EventPointTest, InputComesBackWithTheLastCompletionUnderWayAndNoLockIsLeftBehind) {
    GameManager& manager = *GameManager::Instance();
    {
        SCOPED_TRACE("a completion started from another's onDone: its fade ends last");
        EventPoint& a = Point("a");
        EventPoint& b = Point("b");
        b.EventDoneEffect = EventEffectType::FadeOut;
        a.onDone.push_back([&b] { b.Done(); });
        Frame(FRAME);
        SpotOf(a).Touch();
        int inputAt = -1;
        for (int frame = 1; frame <= 150 && inputAt < 0; ++frame) {
            Frame(FRAME);
            if (frame == 6) {
                EXPECT_EQ(manager.PlayerInputHolders(), std::vector<std::string>{"the completion of b"});
            }
            if (Input()) inputAt = frame;
        }
        EXPECT_EQ(inputAt, 6 + 96) << "b's Done at a's event action, frame 6, then a fade's 96 frames";
    }
    {
        SCOPED_TRACE("a point done by relation during its own wait");
        EventPoint& c = Point("fx0");
        EventPoint& d = Point("fx1");
        c.RelatedEventPoint = {&d};
        Frame(FRAME);
        SpotOf(c).Touch();
        SpotOf(d).Touch();  // one finger on both hot spots
        for (int i = 0; i < 6; ++i) Frame(FRAME);
        EXPECT_TRUE(d.IsDone());
        EXPECT_TRUE(Input());
        EXPECT_TRUE(manager.PlayerInputHolders().empty());
    }
    {
        SCOPED_TRACE("a point destroyed during its completion (its scene left)");
        EventPoint& e = Point("fx2");
        e.EventDoneEffect = EventEffectType::Wait;
        Frame(FRAME);
        SpotOf(e).Touch();
        for (int i = 0; i < 10; ++i) Frame(FRAME);
        EXPECT_FALSE(Input());
        world().Destroy(&e.gameObject());
        for (int i = 0; i < 60; ++i) Frame(FRAME);
        EXPECT_TRUE(Input());
        EXPECT_TRUE(manager.PlayerInputHolders().empty());
    }
}

TEST_F(EventPointTest, RelatedPointsAreMarkedAlongAChainAndACycleEndsWithoutTheirListeners) {
    EventPoint& a = Point("a");
    EventPoint& b = Point("b");
    EventPoint& c = Point("c");
    a.RelatedEventPoint = {&b};
    b.RelatedEventPoint = {&c, &a};  // back to a: a cycle
    c.RelatedEventPoint = {&b};
    Frame(FRAME);
    SpotOf(a).Touch();
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsDone());
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(doneListeners, std::vector<std::string>{"a"}) << "related points run no listeners";
    EXPECT_NE(SavedEvent().find("c,True"), std::string::npos) << SavedEvent();
    EXPECT_TRUE(Input());
}

TEST_F(EventPointTest, APointWithoutARowIsAppendedDoneAndSavedWithAnError) {
    EventPoint& stray = Point("stray");
    Frame(FRAME);
    MarkLog();
    SpotOf(stray).Touch();
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    ASSERT_EQ(LogLines(LogLevel::Error).size(), 1u);
    EXPECT_NE(LogLines(LogLevel::Error)[0].find("stray"), std::string::npos);
    EXPECT_TRUE(stray.IsDone());
    EXPECT_TRUE(SavedEvent().ends_with("\ndone,True,False,False\nstray,True,False,False")) << SavedEvent();

    SpotOf(stray).Touch();  // done now: quiet
    EXPECT_TRUE(Input());
    EXPECT_EQ(doneListeners, std::vector<std::string>{"stray"});
}

TEST_F(EventPointTest, AGivenItemIsSavedBeforeTheRowThatSaysItWasGiven) {
    world().CreateObject("Items").AddComponent<ItemController>();  // no bar or close-up: the table only
    EventPoint& give = Point("a");
    give.EventResult = kagi::EventResult::GetItem;
    give.ResultItem = {"i1001", "小さな鍵"};
    Frame(FRAME);
    // The app dies after the first file it writes: every later write fails.
    int written = 0;
    Storage::SetFaultInjector([&written](WriteStep step) {
        if (written > 0) return true;
        if (step == WriteStep::Rename) ++written;
        return false;
    });
    SpotOf(give).Touch();
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    Storage::SetFaultInjector({});
    // At the next start the item is held and the point can still be done:
    // the game goes on (the item may be held twice), never stuck without it.
    EXPECT_NE(Storage::ReadText("Item").value_or("").find("i1001,小さな鍵,0"), std::string::npos);
    EXPECT_NE(SavedEvent().find("a,False"), std::string::npos) << SavedEvent();
}

TEST_F(EventPointTest, ItemsAPointUsesLeaveTheSavedTableOnlyAfterItsRow) {
    auto& items = world().CreateObject("Items").AddComponent<ItemController>();
    EventPoint& first = Point("a", kagi::EventType::UseItem, "UseItem");
    EventPoint& second = Point("b", kagi::EventType::UseItem, "UseItem");
    Frame(FRAME);
    for (const char* id : {"i1001", "i1002"}) {
        Item item;
        item.Id = id;
        items.GetItem(item, false);
    }
    auto savedItems = [] { return Storage::ReadText("Item").value_or(""); };

    // Gone from the bar's table at once, from the saved one after the row.
    first.DoneUsingItems({"i1001"});
    EXPECT_EQ(ItemCsv::GetCsv().GetById("i1001"), nullptr);
    EXPECT_NE(savedItems().find("i1001"), std::string::npos);
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    EXPECT_NE(SavedEvent().find("a,True"), std::string::npos) << SavedEvent();
    EXPECT_EQ(savedItems().find("i1001"), std::string::npos) << savedItems();

    // The app dies after the first file it writes: the row is saved, the
    // item still held at the next start (one too many, never one too few).
    int written = 0;
    Storage::SetFaultInjector([&written](WriteStep step) {
        if (written > 0) return true;
        if (step == WriteStep::Rename) ++written;
        return false;
    });
    second.DoneUsingItems({"i1002"});
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    Storage::SetFaultInjector({});
    EXPECT_NE(SavedEvent().find("b,True"), std::string::npos) << SavedEvent();
    EXPECT_NE(savedItems().find("i1002"), std::string::npos) << savedItems();
}

TEST_F(EventPointTest, DoneOnADonePointAndTouchesOfOtherKeysChangeNothing) {
    EventPoint& done = Point("done");
    EventPoint& tap = Point("a", kagi::EventType::Tap, "UseItem");
    EventPoint& useItem = Point("b", kagi::EventType::UseItem, "Tap");
    Frame(FRAME);
    done.Done();
    SpotOf(tap).Touch();
    SpotOf(useItem).Touch();
    EXPECT_TRUE(Input()) << "not even player input changes";
    for (int i = 0; i < 60; ++i) Frame(FRAME);
    EXPECT_FALSE(tap.IsDone());
    EXPECT_FALSE(useItem.IsDone());
    EXPECT_TRUE(doneListeners.empty());
}

TEST_F(EventPointTest, TheDoneSoundFollowsTheKeyAndTheResult) {
    struct Case {
        const char* name;
        bool play;
        std::string key;
        kagi::EventResult result;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {"default", true, "", kagi::EventResult::None, {"se_done"}},
        {"an item", true, "", kagi::EventResult::GetItem, {"se_get_item"}},
        {"own key", true, "riddle_tap", kagi::EventResult::GetItem, {"riddle_tap"}},
        {"off", false, "riddle_tap", kagi::EventResult::None, {}},
    };
    const char* ids[] = {"a", "b", "c", "d"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventPoint& point = Point(ids[n++]);
        point.PlaySoundOnDone = c.play;
        point.PlaySoundKey = c.key;
        point.EventResult = c.result;
        Frame(FRAME);
        MarkAudio();
        point.OnDone();
        std::vector<std::string> clips;
        for (const AudioRecord& r : AudioSinceMark()) {
            if (r.op == AudioRecord::Op::Play || r.op == AudioRecord::Op::PlayOneShot) clips.push_back(r.clip);
        }
        EXPECT_EQ(clips, c.clips);
    }
}

TEST_F(EventPointTest, ARiddlePointSwitchesItsRiddleOffWhenDoneAndAgainAtTheNextStart) {
    auto make = [this](const std::string& id) -> std::pair<EventPoint*, EventRiddleTextValue*> {
        auto& riddle = world().CreateObject(id + "_riddle").AddComponent<EventRiddleTextValue>();
        riddle.CurrentValues = {0};
        riddle.CorrectValue = "1";
        auto& dial = world().CreateObject("dial", &riddle.gameObject()).AddComponent<EventObject>();
        riddle.EventObjects.emplace_back(&dial);
        riddle.CurrentTexts.emplace_back(&world().CreateObject("t", &riddle.gameObject()).AddComponent<Text>());
        EventPoint& point = Point(id, kagi::EventType::Riddle, "");
        point.EventRiddle.TargetRiddle = &riddle;
        return {&point, &riddle};
    };
    auto [point, riddle] = make("a");
    Frame(FRAME);
    riddle->EventObjects[0]->Touch();  // solved
    EXPECT_TRUE(riddle->Enabled()) << "switched off only once the point is done";
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    EXPECT_TRUE(point->IsDone());
    EXPECT_FALSE(riddle->Enabled());

    // A scene start with the row done: the riddle is off from the start.
    auto [again, second] = make("a");
    Frame(FRAME);
    EXPECT_FALSE(second->Enabled());
    second->EventObjects[0]->Touch();
    EXPECT_EQ(second->CurrentValues, std::vector<int>{0});
    (void)again;
}

TEST_F(EventPointTest, AGameClearPointCallsTheListenersAtEveryTouchAndIsNeverDone) {
    int cleared = 0;
    controller->onGameClear.push_back([&] { ++cleared; });
    EventPoint& clear = Point("a", kagi::EventType::GameClear, "anything");
    Frame(FRAME);
    SpotOf(clear).Touch();
    SpotOf(clear).Touch();
    for (int i = 0; i < 30; ++i) Frame(FRAME);
    EXPECT_EQ(cleared, 2);
    EXPECT_FALSE(clear.IsDone());
    EXPECT_TRUE(Input());
}

TEST_F(EventPointTest, FollowersShowOrHideByTheirPointAtStartAndOnCompletion) {
    struct Case {
        const char* name;
        const char* point;
        EventChain::EventOnDone onDone;
        bool atStart, afterDone;
    };
    const Case cases[] = {
        {"hide, not done", "a", EventChain::EventOnDone::Hide, true, false},
        {"show, not done", "b", EventChain::EventOnDone::Show, false, true},
        {"hide, done", "done", EventChain::EventOnDone::Hide, false, false},
        {"show, done", "done", EventChain::EventOnDone::Show, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventPoint& point = Point(c.point);
        GameObject& follower = world().CreateObject(std::string("follower ") + c.name);
        auto& chain = follower.AddComponent<EventChain>();
        chain.TargetEventPoint = &point;
        chain.OnDone = c.onDone;
        Frame(FRAME);
        EXPECT_EQ(follower.ActiveSelf(), c.atStart);
        SpotOf(point).Touch();
        for (int i = 0; i < 6; ++i) Frame(FRAME);
        EXPECT_EQ(follower.ActiveSelf(), c.afterDone);
    }
}

}  // namespace
}  // namespace kagi
