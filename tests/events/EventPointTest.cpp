// Event points with the real managers and hand-driven frames: the timing of
// every done effect from the touch, related points and cycles, the row of a
// point the table does not list, the done sound, riddle points, game clear
// and followers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/ManagerFixture.h"
#include <algorithm>

#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "engine/resources/Resources.h"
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

// Waits become frame counts by multiplying by 60: 0.1 s is 6 frames, the number many tests here
// run after a touch.
constexpr float FRAME = 1.0f / 60.0f;

class EventPointTest : public test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // The stage's table, and a save of it.
        const std::string rows =
            "Id,IsDone,IsOpenHint,IsOpenHint2\n"
            "a,False,False,False\nb,False,False,False\nc,False,False,False\n"
            "fx0,False,False,False\nfx1,False,False,False\nfx2,False,False,False\n"
            "fx3,False,False,False\ndone,";
        // The shared rows stop after "done,", so the two texts differ in that last row alone: not
        // done in the stage's table, done in the save. Points with this id count as done in the
        // tests, which shows that the save is the one being read.
        Resources::OverrideText("Data/Event", rows + "False,False,False");
        ASSERT_TRUE(Storage::WriteText("Event", rows + "True,False,False"));
        for (const char* manager :
             {"Prefabs/GameManager", "Prefabs/ActiveUtility", "Prefabs/SoundManager", "Prefabs/ScreenManager"}) {
            Spawn(manager);
        }
        controller = &world().CreateObject("GameController").AddComponent<GameController>();
    }

    // A point with one hot spot of key `key`; it starts with the next frame.
    EventPoint& Point(const std::string& id, kagi::EventType type = kagi::EventType::Tap,
                      const std::string& key = "Tap") {
        // The point is built here but not started. Tests set its effect, result and relations on
        // the returned reference and then run a frame, which starts it and connects its hot spot.
        GameObject& object = world().CreateObject(id);
        auto& point = object.AddComponent<EventPoint>();
        point.EventType = type;
        auto& spot = world().CreateObject(id + "_spot", &object).AddComponent<EventObject>();
        spot.Key = key;
        point.EventObjects.emplace_back(&spot);
        // Records that the listeners ran, which is not the same as the row being marked: a point
        // done by relation is marked without an entry here.
        point.onDone.push_back([this, id] { doneListeners.push_back(id); });
        return point;
    }
    // Meant for points built by Point, which gives them exactly one hot spot; front() on an empty
    // list would be undefined.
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
        int doneFrame;         ///< the row is marked in this frame
        int inputFrame;        ///< player input comes back in this frame
        int lockFrom, lockTo;  ///< frames with the interface lock held (none: 0, 0)
    };
    // Seconds times 60 give the frames: 0.85 s is 51, 1.85 s is 111, and for the fade 0.9 s is 54
    // and 1.6 s is 96. The lock ends at 110 because it is let go in frame 111, and the test looks
    // after each frame. The fade is the one case where the row is marked well before input
    // returns.
    const Case cases[] = {
        {EventEffectType::None, 6, 6, 0, 0},
        {EventEffectType::Wait, 51, 51, 0, 0},                    // 0.1 + 0.75
        {EventEffectType::DisableInterfaces, 111, 111, 51, 110},  // lock 0.85 .. 1.85
        {EventEffectType::FadeOut, 54, 96, 0, 0},                 // covered at 0.1 + 0.3 + 0.5, shown 0.7 later
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.effect));
        const std::string id = "fx" + std::to_string(n++);  // a row of its own per case
        EventPoint& point = Point(id);
        point.EventDoneEffect = c.effect;
        // This frame comes before the touch and is not part of the count.
        Frame(FRAME);  // the point starts
        SpotOf(point).Touch();
        EXPECT_FALSE(Input()) << "input goes off at the touch";
        // -1 means not seen yet. For the lock 0 means never held, which matches the 0, 0 of the
        // cases without one.
        int doneAt = -1, inputAt = -1, lockFrom = 0, lockTo = 0;
        // 150 frames go past the longest case, 111, so a lock taken or kept too long would show in
        // lockTo.
        for (int frame = 1; frame <= 150; ++frame) {
            Frame(FRAME);
            if (doneAt < 0 && point.IsDone()) doneAt = frame;
            if (inputAt < 0 && Input()) inputAt = frame;
            if (!controller->DisableInterfaceViewsDictionary.empty()) {
                // The first frame with the lock is kept, while lockTo is overwritten as long as
                // the lock is held and so ends at the last one.
                if (lockFrom == 0) lockFrom = frame;
                lockTo = frame;
            }
        }
        EXPECT_EQ(doneAt, c.doneFrame);
        EXPECT_EQ(inputAt, c.inputFrame);
        EXPECT_EQ(lockFrom, c.lockFrom);
        EXPECT_EQ(lockTo, c.lockTo);
        // The list grows over the cases, so the last entry has to be the point of this one.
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
        // b starts completing inside a's listeners, while a is still finishing. b's lock is
        // therefore taken before a's is let go, and input has no gap between the two.
        a.onDone.push_back([&b] { b.Done(); });
        Frame(FRAME);
        SpotOf(a).Touch();
        int inputAt = -1;
        // Stops at the frame in which input returns. If it never does, inputAt stays -1 and the
        // check below fails.
        for (int frame = 1; frame <= 150 && inputAt < 0; ++frame) {
            Frame(FRAME);
            if (frame == 6) {
                // At frame 6 a's wait of 0.1 s is over and its lock is gone, so b is the one
                // holder left.
                EXPECT_EQ(manager.PlayerInputHolders(), std::vector<std::string>{"the completion of b"});
            }
            if (Input()) inputAt = frame;
        }
        EXPECT_EQ(inputAt, 6 + 96) << "b's Done at a's event action, frame 6, then a fade's 96 frames";
    }
    {
        SCOPED_TRACE("a point done by relation during its own wait");
        // The fx rows are used because a and b are already done in the table by now.
        EventPoint& c = Point("fx0");
        EventPoint& d = Point("fx1");
        c.RelatedEventPoint = {&d};
        Frame(FRAME);
        SpotOf(c).Touch();
        // Both completions are under way before the next frame. c finishes first and marks d, so
        // d's own completion finds its row done and ends early, but still has to give its lock
        // back.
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
        // Ten frames are past the first 0.1 s but short of the 51 that Wait needs, so the point is
        // destroyed in the middle of its effect.
        for (int i = 0; i < 10; ++i) Frame(FRAME);
        EXPECT_FALSE(Input());
        // e refers to a destroyed component from here on, so the checks below ask the manager and
        // not the point.
        world().Destroy(&e.gameObject());
        // Together with the ten before, 70 frames pass, beyond the 51 at which the completion
        // would have ended.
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
    // There are two loops, a to b to a and b to c to b. The walk ends because it does not go on
    // from points that are already done; following them again would never stop.
    b.RelatedEventPoint = {&c, &a};  // back to a: a cycle
    c.RelatedEventPoint = {&b};
    Frame(FRAME);
    SpotOf(a).Touch();
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsDone());
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(doneListeners, std::vector<std::string>{"a"}) << "related points run no listeners";
    // c is two steps away from the touched point, so its saved row shows that the whole chain was
    // written.
    EXPECT_NE(SavedEvent().find("c,True"), std::string::npos) << SavedEvent();
    EXPECT_TRUE(Input());
}

TEST_F(EventPointTest, APointWithoutARowIsAppendedDoneAndSavedWithAnError) {
    EventPoint& stray = Point("stray");
    Frame(FRAME);
    // Marked after the point has started, so the single error expected comes from the touch and
    // its completion.
    MarkLog();
    SpotOf(stray).Touch();
    for (int i = 0; i < 6; ++i) Frame(FRAME);
    ASSERT_EQ(LogLines(LogLevel::Error).size(), 1u);
    EXPECT_NE(LogLines(LogLevel::Error)[0].find("stray"), std::string::npos);
    EXPECT_TRUE(stray.IsDone());
    // The new row goes to the end with IsDone set and both hint columns False, and the rows before
    // it stay. The check relies on "done" being the last row of the save made in SetUp.
    EXPECT_TRUE(SavedEvent().ends_with("\ndone,True,False,False\nstray,True,False,False")) << SavedEvent();

    // The row added by the first completion now counts, so this touch takes no input lock and
    // calls no listener.
    SpotOf(stray).Touch();  // done now: quiet
    EXPECT_TRUE(Input());
    EXPECT_EQ(doneListeners, std::vector<std::string>{"stray"});
}

TEST_F(EventPointTest, AnEventThatUsesItemsAndGivesOneIsSavedAsOneStepWhereverTheWritesStop) {
    // The envelope cut by the scissors: i1007 and i1008 used, i1002 given.
    // The writes stop for good at each step in turn (as when the app dies
    // there): after the next start's finish of the journal the saved tables
    // are those before the event or after it, never a mix.
    const std::string before = "i1007,,0\ni1008,,0";
    // Both used rows are gone and the given one stands in their place. As before and after are
    // compared together with the end of the header, each has to match the whole body of the table.
    const std::string after = "i1002,メモ,0";
    // There is no upper limit, so the number of write steps need not be known. If the event takes
    // N steps, the rounds run from 1 to N + 1, and the last one has no stop.
    for (int stop = 1;; ++stop) {
        SCOPED_TRACE("writes stop at step " + std::to_string(stop));
        ASSERT_TRUE(Storage::WriteText("Item", "Id,Name,State\n" + before));
        ASSERT_TRUE(Storage::WriteText("Event", "Id,IsDone,IsOpenHint,IsOpenHint2\na,False,False,False"));
        // The cache may still hold the tables of the round before, so it is dropped for the texts
        // just written to be read.
        CsvCache::Reset();
        auto& items = world().CreateObject("Items").AddComponent<ItemController>();
        EventPoint& cut = Point("a", kagi::EventType::UseItem, "UseItem");
        cut.EventResult = kagi::EventResult::GetItem;
        cut.ResultItem = {"i1002", "メモ"};
        Frame(FRAME);
        int steps = 0;
        // Set after the start frame, so the steps counted belong to the event. The comparison is
        // >=, so writing fails from that step on and not just once: with stop at 3, steps 1 and 2
        // pass and the later ones are refused.
        Storage::SetFaultInjector([&steps, stop](WriteStep) { return ++steps >= stop; });
        cut.DoneUsingItems({"i1007", "i1008"});
        for (int i = 0; i < 6; ++i) Frame(FRAME);
        // Removed before the recovery below, which has to be able to write. The injector also
        // refers to the local steps, which ends with this round.
        Storage::SetFaultInjector({});
        // The injector never refused a step if fewer than stop were asked for, so this round was
        // written in full.
        const bool allWritten = steps < stop;
        Storage::FinishInterruptedWrite();
        const std::string event = SavedEvent();
        const std::string item = Storage::ReadText("Item").value_or("");
        // The event table says which side of the step the save is on, and the item table has to
        // agree. Done goes with the items after the event, not done with those before it, so a mix
        // fails both checks.
        const bool done = event.find("a,True") != std::string::npos;
        EXPECT_EQ(item.ends_with("State\n" + after), done) << event << "\n" << item;
        EXPECT_EQ(item.ends_with("State\n" + before), !done) << event << "\n" << item;
        // The next round builds a controller and a point for the same row again, so those of this
        // round are removed first.
        world().Destroy(&cut.gameObject());
        world().Destroy(&items.gameObject());
        Frame(FRAME);
        // The round without a stop is checked like the others before the loop ends.
        if (allWritten) break;
    }
}

TEST_F(EventPointTest, UsedItemsLeaveTheBarAtOnceAndTheTableWithTheRow) {
    auto& items = world().CreateObject("Items").AddComponent<ItemController>();
    EventPoint& use = Point("a", kagi::EventType::UseItem, "UseItem");
    // Wait puts 51 frames between the use and the event action, which gives the test time to look
    // at the table in between.
    use.EventDoneEffect = EventEffectType::Wait;
    Frame(FRAME);
    for (const char* id : {"i1001", "i1002"}) {
        Item item;
        item.Id = id;
        items.GetItem(item, false);
    }
    use.DoneUsingItems({"i1001"});
    EXPECT_NE(ItemCsv::GetCsv().GetById("i1001"), nullptr) << "the table keeps it until the event action";
    // 20 frames are still inside the wait. The 60 that follow make 80, well past frame 51.
    for (int i = 0; i < 20; ++i) Frame(FRAME);
    EXPECT_FALSE(use.IsDone());
    for (int i = 0; i < 60; ++i) Frame(FRAME);
    EXPECT_TRUE(use.IsDone());
    EXPECT_EQ(ItemCsv::GetCsv().GetById("i1001"), nullptr);
    // Written out before the saved text is read, so the check does not depend on a write that is
    // still pending.
    Storage::Flush();
    EXPECT_EQ(Storage::ReadText("Item").value_or("").find("i1001"), std::string::npos);
    EXPECT_NE(SavedEvent().find("a,True"), std::string::npos) << SavedEvent();
}

TEST_F(EventPointTest, ASecondDoneWhileACompletionIsUnderWayRunsNothing) {
    // Not used by name, but it has to exist: the items below are handed out through
    // ItemController::Instance().
    auto& items = world().CreateObject("Items").AddComponent<ItemController>();
    (void)items;
    int n = 0;
    for (EventEffectType effect :
         {EventEffectType::None, EventEffectType::Wait, EventEffectType::DisableInterfaces, EventEffectType::FadeOut}) {
        SCOPED_TRACE(EnumName(effect));
        const std::string id = "fx" + std::to_string(n++);
        EventPoint& give = Point(id, kagi::EventType::UseItem, "UseItem");
        give.EventDoneEffect = effect;
        give.EventResult = kagi::EventResult::GetItem;
        give.ResultItem = {"i1001", "小さな鍵"};
        Frame(FRAME);
        Item used;
        used.Id = "i1002";
        ItemController::Instance()->GetItem(used, false);
        ItemController::Instance()->GetItem(used, false);  // held twice: a second use would take the other
        give.DoneUsingItems({"i1002"});
        // Again in every frame of the wait and the effect, as a script or a
        // second trigger would.
        for (int frame = 0; frame < 150; ++frame) {
            // The first pass repeats the call before any frame has run, and later passes cover the
            // wait and the effect. It stops once the point is done, so what is tested is a repeat
            // during the completion and not one after it.
            if (!give.IsDone()) give.DoneUsingItems({"i1002"});
            Frame(FRAME);
        }
        EXPECT_TRUE(give.IsDone());
        const auto& all = ItemCsv::GetCsv().All();
        // One i1001 is given. Two i1002 were held and one is used, so one is left; a second use
        // would leave none.
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Item& i) { return i.Id == "i1001"; }), 1);
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Item& i) { return i.Id == "i1002"; }), 1)
            << "the used item is taken once";
        // The list is not cleared between the effects, so the entries are counted by the id of
        // this round.
        EXPECT_EQ(std::count(doneListeners.begin(), doneListeners.end(), id), 1);
        EXPECT_TRUE(Input());
        // Without this the next round would start with the items left from this one, and its count
        // of i1001 would be 2.
        ItemCsv::GetCsv().DeleteAll();
    }
}

TEST_F(EventPointTest, DoneOnADonePointAndTouchesOfOtherKeysChangeNothing) {
    EventPoint& done = Point("done");
    // Type and key are crossed over on these two points: a Tap point with the key UseItem and a
    // UseItem point with the key Tap. Neither touch matches, so neither starts a completion.
    EventPoint& tap = Point("a", kagi::EventType::Tap, "UseItem");
    EventPoint& useItem = Point("b", kagi::EventType::UseItem, "Tap");
    Frame(FRAME);
    done.Done();
    SpotOf(tap).Touch();
    SpotOf(useItem).Touch();
    EXPECT_TRUE(Input()) << "not even player input changes";
    // 60 frames are ten times the first wait, so a completion wrongly started would have marked
    // its row by now.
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
    // The cases also fix what wins: the point's own key goes before the sound of an item, and the
    // switch goes before the key.
    const Case cases[] = {
        {"default", true, "", kagi::EventResult::None, {"se_done"}},
        {"an item", true, "", kagi::EventResult::GetItem, {"se_get_item"}},
        {"own key", true, "riddle_tap", kagi::EventResult::GetItem, {"riddle_tap"}},
        {"off", false, "riddle_tap", kagi::EventResult::None, {}},
    };
    // One id for each case, taken in order, so a case added above needs another id here.
    const char* ids[] = {"a", "b", "c", "d"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventPoint& point = Point(ids[n++]);
        point.PlaySoundOnDone = c.play;
        point.PlaySoundKey = c.key;
        point.EventResult = c.result;
        Frame(FRAME);
        // Marked after the start frame, so sounds made by starting the point are not counted.
        MarkAudio();
        // Called directly, without a touch, so the sound can be checked at once with no frames to
        // wait for.
        point.OnDone();
        std::vector<std::string> clips;
        for (const AudioRecord& r : AudioSinceMark()) {
            // Both ways of starting a clip count. Other audio records are passed over, as they say
            // nothing about which sound was chosen.
            if (r.op == AudioRecord::Op::Play || r.op == AudioRecord::Op::PlayOneShot) clips.push_back(r.clip);
        }
        EXPECT_EQ(clips, c.clips);
    }
}

TEST_F(EventPointTest, ARiddlePointSwitchesItsRiddleOffWhenDoneAndAgainAtTheNextStart) {
    auto make = [this](const std::string& id) -> std::pair<EventPoint*, EventRiddleTextValue*> {
        auto& riddle = world().CreateObject(id + "_riddle").AddComponent<EventRiddleTextValue>();
        // The riddle is one step from its answer: a single touch of the dial takes the value from
        // 0 to 1.
        riddle.CurrentValues = {0};
        riddle.CorrectValue = "1";
        auto& dial = world().CreateObject("dial", &riddle.gameObject()).AddComponent<EventObject>();
        riddle.EventObjects.emplace_back(&dial);
        riddle.CurrentTexts.emplace_back(&world().CreateObject("t", &riddle.gameObject()).AddComponent<Text>());
        EventPoint& point = Point(id, kagi::EventType::Riddle, "");
        // This link lets the solved riddle complete the point. The hot spot that Point adds is not
        // touched in this test.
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

    // A scene start with the row done: the riddle is off from the start and
    // shows the answer it was solved with, whatever its scene data starts at.
    auto [again, second] = make("a");
    // The row of a is done since the first half, so this start has to bring the second riddle to
    // its answer: its value was set to 0 in make and is 1 after the frame.
    Frame(FRAME);
    EXPECT_FALSE(second->Enabled());
    EXPECT_TRUE(second->AlreadyCorrect);
    EXPECT_EQ(second->CurrentValues, std::vector<int>{1});
    EXPECT_EQ(second->CurrentTexts[0]->text, "1");
    // A dial still being listened to would move the value away from 1.
    second->EventObjects[0]->Touch();
    EXPECT_EQ(second->CurrentValues, std::vector<int>{1});
    (void)again;
}

TEST_F(EventPointTest, AGameClearPointCallsTheListenersAtEveryTouchAndIsNeverDone) {
    int cleared = 0;
    controller->onGameClear.push_back([&] { ++cleared; });
    // The key matches no type, which shows that a GameClear point accepts a touch whatever the key
    // is.
    EventPoint& clear = Point("a", kagi::EventType::GameClear, "anything");
    Frame(FRAME);
    SpotOf(clear).Touch();
    // No frame runs between the two touches and both are counted, so the first one does not hold
    // back the second.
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
    // The two cases on the row "done" have the same state before and after, as touching a finished
    // point changes nothing. In "show, not done" the follower is switched off at the start, so its
    // chain has to hear of the completion while its own object is inactive.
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
        // The target and the mode are set before the frame, because the chain takes its first
        // state from them when it starts.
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
