// Delays, repeats and fades started inside a frame (from a press, a Start or
// an Update) count from that frame, to the frame, at 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ActiveUtility.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/GameTypes.h"
#include "support/StartPoint.h"

namespace kagi::test {
namespace {

// Checks how many frames pass between a request made inside a frame and its callbacks, once for
// each start point. FrameStarter makes the request and returns the number of the frame it was made
// in. Recorder notes the frame number at each callback, and Offsets subtracts the start, so the
// expectations read as plain frame counts: 0 is the calling frame, 1 the next.
class ActiveUtilityTimingTest : public ::testing::TestWithParam<StartPoint> {
protected:
    void SetUp() override {
        RegisterGameTypes();
        engine = std::make_unique<Engine>(Device{});
        starter = std::make_unique<FrameStarter>(*engine);
        utility = &world().CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
        engine->RunFrames(3);  // a scene that has been running for a while
    }

    World& world() { return engine->GetWorld(); }
    // The recorded frames, counted from `start`.
    std::vector<long long> Offsets(const std::vector<long long>& ran, long long start) const {
        std::vector<long long> out;
        for (long long frame : ran) out.push_back(frame - start);
        return out;
    }
    // Records the frame it is called in.
    Action Recorder(std::vector<long long>& into) {
        // The action keeps a reference to `into`, so the vector must outlive every frame in which
        // the action can still run.
        return [this, &into] { into.push_back(world().FrameCount()); };
    }

    // Declared before starter, which is built from *engine: members are destroyed in reverse
    // order, so starter goes first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<FrameStarter> starter;
    ActiveUtility* utility = nullptr;
};

TEST_P(ActiveUtilityTimingTest, NextFrameDelayRunsInTheFollowingFrameNeverTheCallingOne) {
    std::vector<long long> ran;
    const long long start = starter->Run(GetParam(), [&] { utility->DelayAction(Recorder(ran)); });
    EXPECT_TRUE(ran.empty()) << "not in the frame of the call";
    engine->RunFrames(3);
    EXPECT_EQ(Offsets(ran, start), std::vector<long long>{1});
}

TEST_P(ActiveUtilityTimingTest, DelaysAreWholeFramesOfGameTime) {
    struct Case {
        float seconds;
        long long frames;
    };
    // 0.1 s times 60 is 6 frames, although 0.1f is not exact in binary. Zero seconds still waits
    // one frame.
    const Case cases[] = {{1.0f, 60}, {0.5f, 30}, {0.1f, 6}, {0.0f, 1}, {3.0f, 180}};
    for (const Case& c : cases) {
        std::vector<long long> ran;
        const long long start = starter->Run(GetParam(), [&] { utility->DelayAction(c.seconds, Recorder(ran)); });
        // Two frames more than needed, so a late or second run would be recorded, and the action
        // is done before `ran` goes out of scope.
        engine->RunFrames(static_cast<int>(c.frames) + 2);
        EXPECT_EQ(Offsets(ran, start), std::vector<long long>{c.frames}) << c.seconds << " s";
    }
}

TEST_P(ActiveUtilityTimingTest, LoopActionRunsAtOnceThenEveryIntervalThenFinishes) {
    std::vector<long long> loops;
    std::vector<long long> finished;
    const long long start = starter->Run(GetParam(),
                                         [&] { utility->LoopAction(2, 1.0f, Recorder(loops), Recorder(finished)); });
    engine->RunFrames(200);
    // A count of 2 means two repeats after the immediate run, so three runs; onFinish follows one
    // interval after the last, at 120 + 60.
    EXPECT_EQ(Offsets(loops, start), (std::vector<long long>{0, 60, 120}));
    EXPECT_EQ(Offsets(finished, start), std::vector<long long>{180});
}

TEST_P(ActiveUtilityTimingTest, HalfSecondFadeWritesOneStepPerFrameForThirtyFrames) {
    GameObject& panel = world().CreateObject("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    std::vector<float> written;  // the opacity at the end of each frame, from the starting one
    std::vector<long long> finished;
    const long long start = starter->Run(GetParam(),
                                         [&] { utility->CanvasGroupFadeIn(panel, 0.5f, Recorder(finished)); });
    // Half a second is 30 steps. Entry 0 already holds the first one, so entry k holds (k + 1) /
    // 30 and entry 29 holds 30 / 30.
    written.push_back(group.alpha);
    for (int i = 0; i < 35; ++i) {
        engine->RunFrames(1);
        written.push_back(group.alpha);
    }
    EXPECT_NEAR(written[0], 1.0f / 30.0f, 1e-5) << "one step in the starting frame, not two";
    for (std::size_t k = 1; k < 29; ++k) {
        EXPECT_NEAR(written[k], static_cast<float>(k + 1) / 30.0f, 1e-5) << "frame " << k;
    }
    EXPECT_EQ(written[29], 1.0f) << "the thirtieth step, 0.5 s in, ends exactly at 1";
    // The last write falls at offset 29, so offset 30 is one frame later.
    EXPECT_EQ(Offsets(finished, start), std::vector<long long>{30}) << "onFinish the frame after the last write";
}

INSTANTIATE_TEST_SUITE_P(FromEveryStartPoint, ActiveUtilityTimingTest, ::testing::ValuesIn(ALL_START_POINTS),
                         [](const auto& info) { return StartPointName(info.param); });

}  // namespace
}  // namespace kagi::test
