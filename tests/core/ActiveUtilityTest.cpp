// The persistent helper: work queue, delays, repeats, fades, duplicates.
#include <gtest/gtest.h>

#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/GameTypes.h"
#include "support/RunFor.h"

namespace kagi {
namespace {

// One frame at 60 per second. World time moves only through world.Frame, so the times below are
// exact to the frame and do not depend on the speed of the machine.
constexpr float STEP = 1.0f / 60.0f;

class ActiveUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        utility = &world.CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
    }
    // The qualified name is needed: this member hides the free function, and a plain RunFor would
    // name the member itself.
    void RunFor(double seconds) {
        test::RunFor(seconds, STEP, [&] { world.Frame(STEP); });
    }
    World world;
    // Points to a component that lives in `world`. It must not be used after a test has destroyed
    // the utility's object.
    ActiveUtility* utility = nullptr;
};

TEST_F(ActiveUtilityTest, QueueRunsOneEntryPerFrameInOrderWithCounts) {
    std::vector<int> ran;
    // `i` is captured by value because the entries run in later frames, when the loop variable is
    // gone.
    for (int i = 1; i <= 3; ++i) utility->MainTherdWorks.Add([&ran, i] { ran.push_back(i); });
    // Marks the place in the log, so that lines written earlier do not get into the counts.
    const auto before = Log::Count();
    world.Frame(STEP);
    EXPECT_EQ(ran, std::vector<int>{1});
    world.Frame(STEP);
    world.Frame(STEP);
    // A fourth frame for three entries: an empty queue must run nothing and log no count. The
    // counts 3, 2, 1 show that the length is logged before the entry is taken out.
    world.Frame(STEP);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    std::vector<std::string> counts;
    for (const auto& line : Log::LinesSince(before)) {
        if (line.text.starts_with("MainTherdWorks:Count:")) counts.push_back(line.text);
    }
    EXPECT_EQ(counts,
              (std::vector<std::string>{"MainTherdWorks:Count:3", "MainTherdWorks:Count:2", "MainTherdWorks:Count:1"}));
}

// An empty entry uses up a frame of its own: after the first frame one entry is left, and it has
// not run yet.
TEST_F(ActiveUtilityTest, EmptyEntryIsDroppedOnItsFrame) {
    int ran = 0;
    utility->MainTherdWorks.Add(nullptr);
    utility->MainTherdWorks.Add([&] { ++ran; });
    world.Frame(STEP);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(utility->MainTherdWorks.Count(), 1u);
    world.Frame(STEP);
    EXPECT_EQ(ran, 1);
}

// The throwing entry stands first, so if it were kept for another try, the second would never get
// its turn. The third frame shows that the second does not run twice. The exception must not leave
// world.Frame either.
TEST_F(ActiveUtilityTest, FailingEntryIsNotRetried) {
    int ran = 0;
    utility->MainTherdWorks.Add([] { throw std::runtime_error("bad work"); });
    utility->MainTherdWorks.Add([&] { ++ran; });
    world.Frame(STEP);
    world.Frame(STEP);
    world.Frame(STEP);
    EXPECT_EQ(ran, 1);
}

TEST_F(ActiveUtilityTest, LoopActionRunsTimesPlusOneThenFinish) {
    std::vector<double> loops;
    double finished = -1;
    // With times 2 the action runs at 0, 1 and 2 seconds, and the finish follows a full interval
    // after the last run, at 3.
    utility->LoopAction(
        2, 1.0f, [&] { loops.push_back(world.Time()); }, [&] { finished = world.Time(); });
    // Half a second more than the finish needs, so a fourth run at 3 seconds would show up in the
    // count.
    RunFor(3.5);
    ASSERT_EQ(loops.size(), 3u);
    EXPECT_NEAR(loops[0], 0.0, 1e-6);
    EXPECT_NEAR(loops[1], 1.0, 1e-3);
    EXPECT_NEAR(loops[2], 2.0, 1e-3);
    EXPECT_NEAR(finished, 3.0, 1e-3);
}

// The times-plus-one rule at its lower end: -1 gives no runs, and the finish is called inside
// LoopAction itself, before any frame.
TEST_F(ActiveUtilityTest, LoopActionWithNegativeTimesFinishesAtOnce) {
    int loops = 0;
    bool finished = false;
    utility->LoopAction(
        -1, 0.5f, [&] { ++loops; }, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(loops, 0);
}

TEST_F(ActiveUtilityTest, DelaysRunInGameTimeAndNeverInTheCallingFrame) {
    bool nextFrame = false;
    double delayed = -1;
    utility->DelayAction([&] { nextFrame = true; });
    utility->DelayAction(0.2f, [&] { delayed = world.Time(); });
    const auto before = Log::Count();
    utility->DelayAction(nullptr);  // empty actions are skipped, not called
    utility->DelayAction(0.1f, nullptr);
    EXPECT_FALSE(nextFrame);
    world.Frame(STEP);
    EXPECT_TRUE(nextFrame);
    RunFor(0.5);
    // 0.2 seconds are 12 frames. The tolerance is half a frame, so a delay that ends one frame
    // early or late fails.
    EXPECT_NEAR(delayed, 0.2, STEP / 2);
    EXPECT_FALSE(Log::ContainsSince(before, "Routine stopped"));
}

TEST_F(ActiveUtilityTest, DelayForARequesterRunsOnTheUtilityOrElseOnTheRequestersObject) {
    CanvasGroup& gone = world.CreateObject("Gone").AddComponent<CanvasGroup>();
    double onUtility = -1;
    ActiveUtility::DelayActionFor(gone, 0.2f, [&] { onUtility = world.Time(); });
    world.Destroy(&gone.gameObject());  // the utility's delay outlives its requester
    RunFor(0.5);
    EXPECT_NEAR(onUtility, 0.2, STEP / 2);

    world.Destroy(&utility->gameObject());
    world.Frame(STEP);
    // The rest of the test is about the fallback, which is taken only when there is no utility, so
    // it stops here if one is left.
    ASSERT_EQ(ActiveUtility::Instance(), nullptr);
    CanvasGroup& panel = world.CreateObject("Panel").AddComponent<CanvasGroup>();
    CanvasGroup& dropped = world.CreateObject("Dropped").AddComponent<CanvasGroup>();
    const auto before = Log::Count();
    // The first half has already moved the world's time, so the second delay is measured from here
    // and not from zero.
    const double start = world.Time();
    double onPanel = -1;
    bool droppedRan = false;
    ActiveUtility::DelayActionFor(panel, 0.2f, [&] { onPanel = world.Time(); });
    ActiveUtility::DelayActionFor(dropped, 0.2f, [&] { droppedRan = true; });
    ActiveUtility::DelayActionFor(panel, 0.1f, nullptr);  // an empty action is skipped
    // The counterpart to `gone` above: here the requester's own object carries the delay, so
    // destroying it must cancel the action.
    world.Destroy(&dropped.gameObject());
    RunFor(0.5);
    EXPECT_NEAR(onPanel, start + 0.2, STEP / 2);
    EXPECT_FALSE(droppedRan) << "a delay timed on its requester ends with the requester";
    EXPECT_TRUE(Log::ContainsSince(before, "Panel: CanvasGroup: no ActiveUtility to time the delay"));
}

TEST_F(ActiveUtilityTest, FadeWritesFirstStepAtOnceEndsExactlyAndFinishesNextFrame) {
    GameObject& panel = world.CreateObject("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    world.Frame(STEP);  // a frame is running, so the delta is 1/60
    long long finishedFrame = -1;
    long long lastWriteFrame = -1;
    utility->CanvasGroupFadeIn(panel, 0.5f, [&] { finishedFrame = world.FrameCount(); });
    // One frame's share of the fade: (1/60) / 0.5 is about 0.033.
    EXPECT_NEAR(group.alpha, STEP / 0.5f, 1e-4) << "first value is written in the starting frame";
    float previous = group.alpha;
    // The fade takes about 30 frames. The bound of 200 only keeps a fade that never finishes from
    // hanging the test.
    while (finishedFrame < 0 && world.FrameCount() < 200) {
        world.Frame(STEP);
        // Remembers the last frame in which alpha changed. The finish has to come exactly one
        // frame later, not together with the final value.
        if (group.alpha != previous) lastWriteFrame = world.FrameCount();
        previous = group.alpha;
    }
    // Compared exactly: the fade must end on 1 itself, not on a sum of steps close to it.
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(finishedFrame, lastWriteFrame + 1);
}

TEST_F(ActiveUtilityTest, ZeroDurationFadeOutSetsEndValueAtOnce) {
    GameObject& panel = world.CreateObject("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    world.Frame(STEP);  // fades start from game code inside a frame
    bool finished = false;
    utility->CanvasGroupFadeOut(panel, 0.0f, [&] { finished = true; });
    EXPECT_EQ(group.alpha, 0.0f);
    // Even with no duration the finish waits for the next frame, so callers can rely on it not
    // running inside the call.
    EXPECT_FALSE(finished);
    world.Frame(STEP);
    EXPECT_TRUE(finished);
}

TEST_F(ActiveUtilityTest, SecondInstanceDestroysItselfAndFirstKeepsItsWork) {
    bool delayed = false;
    utility->DelayAction(0.1f, [&] { delayed = true; });
    utility->MainTherdWorks.Add([] {});
    GameObject& second = world.CreateObject("second");
    // The second instance gives way during AddComponent: its object already counts as destroyed on
    // the next line, with no frame in between.
    second.AddComponent<ActiveUtility>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(ActiveUtility::Instance(), utility);
    EXPECT_TRUE(utility->gameObject().Persistent());
    // Runs past the 0.1 second delay set before the second instance came, to show that the first
    // one's pending work survived.
    RunFor(0.2);
    EXPECT_TRUE(delayed);
}

TEST_F(ActiveUtilityTest, DestroyChildObjectsKeepsTheParent) {
    GameObject& parent = world.CreateObject("parent");
    world.CreateObject("a", &parent);
    world.CreateObject("b", &parent);
    ActiveUtility::DestroyChildObjects(parent.transform);
    // Checked without a frame in between: the children have to be gone from the count as soon as
    // the call returns.
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_FALSE(parent.IsDestroyed());
}

}  // namespace
}  // namespace kagi
