// Timed routines: first step inside the start call, waits in game time,
// next-frame waits, nesting, ownership.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// The coroutine keeps a reference to log, not a copy, so the vector must live as long as the
// routine can still be resumed.
Routine Steps(std::vector<std::string>& log, float seconds) {
    log.push_back("first");
    co_await WaitForSeconds{seconds};
    log.push_back("after wait");
    co_await NextFrame{};
    log.push_back("next frame");
}

TEST(RoutineTest, BuildingDoesNotRunStartingRunsFirstStep) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    // The call only creates the suspended coroutine; its body runs up to the first wait when
    // StartRoutine takes it over.
    Routine r = Steps(log, 0.5f);
    EXPECT_TRUE(log.empty());
    world.StartRoutine(owner, std::move(r));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(RoutineTest, WaitResumesOnFirstFrameReachingItsTime) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    world.StartRoutine(owner, Steps(log, 0.5f));
    int frames = 0;
    // The limit of 100 frames ends the loop if the routine is not resumed at all.
    while (log.size() < 2 && frames < 100) {
        world.Frame(STEP);
        ++frames;
    }
    // 30 frames of 1/60 s add up to 0.5 s, and the routine resumes within the 30th frame.
    EXPECT_EQ(frames, 30) << "0.5 s at 60 frames per second";
    // The 30th frame stopped at the NextFrame wait, so the last line needs a 31st.
    world.Frame(STEP);
    EXPECT_EQ(log.back(), "next frame");
}

TEST(RoutineTest, ZeroWaitStillWaitsOneFrame) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    // Even a wait of zero suspends, so only "first" is there when StartRoutine returns.
    world.StartRoutine(owner, Steps(log, 0.0f));
    EXPECT_EQ(log.size(), 1u);
    world.Frame(STEP);
    EXPECT_EQ(log.size(), 2u);
}

TEST(RoutineTest, UnevenFramesResumeWhenSumReachesWait) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    world.StartRoutine(owner, Steps(log, 0.25f));
    // 0.2 s is short of 0.25 s; the next frame brings the sum to 0.2 + 0.05 = 0.25 and resumes the
    // routine.
    world.Frame(0.2f);
    EXPECT_EQ(log.size(), 1u);
    world.Frame(0.05f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(RoutineTest, StopsWhenOwnerIsDestroyed) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    world.StartRoutine(owner, Steps(log, 0.1f));
    world.Destroy(&owner);
    // 20 frames are about 0.33 s, well past the 0.1 s wait, so a routine that outlived its owner
    // would have logged by now.
    for (int i = 0; i < 20; ++i) world.Frame(STEP);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(world.Routines().WaitingCount(), 0u);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await WaitForSeconds{0.1f};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child runs at once up to its own wait, and the parent goes on only when the child has
    // finished.
    co_await Child(log);
    log.push_back("parent end");
}

TEST(RoutineTest, AwaitingARoutineRunsItAsSubStep) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    world.StartRoutine(owner, Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // 6 frames of 1/60 s make the child's 0.1 s. The parent's last line arrives in that same
    // frame, without an extra one for the return.
    for (int i = 0; i < 6; ++i) world.Frame(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Routine Starter(World& world, GameObject& owner, std::vector<std::string>& log) {
    co_await NextFrame{};
    log.push_back("starter");
    // The new routine's first step runs inside this call, so "first" is logged in the same frame
    // as "starter".
    world.StartRoutine(owner, Steps(log, 1.0f));  // started from inside a running step
}

TEST(RoutineTest, RunningStepMayStartOthers) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    world.StartRoutine(owner, Starter(world, owner, log));
    world.Frame(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"starter", "first"}));
}

Routine Throws() {
    // Suspending first moves the throw out of StartRoutine and into a later World::Frame.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    World world;
    GameObject& owner = world.CreateObject("owner");
    std::vector<std::string> log;
    const auto before = Log::Count();
    world.StartRoutine(owner, Throws());
    world.StartRoutine(owner, Steps(log, 0.05f));
    // The second routine needs about 3 frames for its 0.05 s and one more for NextFrame, so 10
    // frames let it finish after the other has thrown.
    for (int i = 0; i < 10; ++i) world.Frame(STEP);
    EXPECT_TRUE(Log::ContainsSince(before, "boom"));
    EXPECT_EQ(log.back(), "next frame");
}

TEST(RoutineTest, LongStallIsClamped) {
    World world;
    world.Frame(5.0f);
    // A frame of 5 s counts as MAX_DELTA only, so the world's clock moves on by 1/3 s.
    EXPECT_FLOAT_EQ(world.DeltaTime(), World::MAX_DELTA);
    EXPECT_NEAR(world.Time(), 1.0 / 3.0, 1e-6);
}

}  // namespace
}  // namespace kagi
