// The solver on made-up stages: the reduced search gives the same findings
// as the search of every order, with and without planted faults; a stage of
// any size is searched; a search that must stop states no false fact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GeneratedStage.h"
#include "content/StageSolver.h"

namespace kagi {
namespace {

// Builds a new solver for each call, so a full and a reduced search of the same stage share no
// search state. Reduction and limit are set before Run, which does the search. Tests that pass no
// limit get MAX_STATES.
SolverResult Solve(const GeneratedStage& made, SolverReduction reduction, std::size_t limit = StageSolver::MAX_STATES) {
    StageSolver solver(made.stage, made.riddles, made.rules, made.tableOrder);
    solver.Reduce(reduction);
    solver.Limit(limit);
    return solver.Run();
}

// The two flags are written by hand and checked against the full search. The reduced search is
// then compared with the full one.
struct ShapeCase {
    const char* name;
    GeneratedStageShape shape;
    bool clear;  ///< the clear can be reached
    bool stuck;  ///< some state leads nowhere
};

// Sets everything the cases vary except closeUps, which keeps its default. Tests that need another
// number of close-ups set it on the returned shape.
GeneratedStageShape Shape(int chains, int steps, int pickups, std::uint32_t seed,
                          GeneratedFault fault = GeneratedFault::None) {
    GeneratedStageShape shape;
    shape.chains = chains;
    shape.chainSteps = steps;
    shape.pickups = pickups;
    shape.seed = seed;
    shape.fault = fault;
    return shape;
}

const std::vector<ShapeCase>& ShapeCases() {
    // The flags are independent. ItemUsedTwice and HidingDoor expect a clear that can be reached
    // and also states that lead nowhere. ViewLocked expects neither: with the clear out of reach
    // altogether, no state is counted as stuck.
    static const std::vector<ShapeCase> cases = {
        {"OneChain", Shape(1, 4, 4, 1), true, false},
        {"TwoChains", Shape(2, 3, 6, 2), true, false},
        {"ThreeChainsManyPickups", Shape(3, 2, 10, 3), true, false},
        {"NoPickups", Shape(2, 3, 0, 4), true, false},
        {"ItemUsedTwice", Shape(2, 3, 6, 5, GeneratedFault::ItemUsedTwice), true, true},
        {"ItemGivenTwice", Shape(2, 3, 6, 6, GeneratedFault::ItemGivenTwice), true, false},
        {"ViewLocked", Shape(2, 3, 6, 7, GeneratedFault::ViewLocked), false, false},
        {"HidingDoor", Shape(2, 3, 6, 8, GeneratedFault::HidingDoor), true, true},
    };
    return cases;
}

class ReducedSearch : public ::testing::TestWithParam<ShapeCase> {};

// Searches one generated stage twice and compares the results field by field. The hand-written
// flags anchor the full search first, since two searches that are wrong in the same way would
// still agree.
TEST_P(ReducedSearch, FindsWhatTheFullSearchFinds) {
    const ShapeCase& c = GetParam();
    const GeneratedStage made = MakeGeneratedStage(c.shape);
    const SolverResult full = Solve(made, SolverReduction::None);
    const SolverResult reduced = Solve(made, SolverReduction::Independent);
    // These are ASSERTs because a search that stopped early holds only part of the facts, and
    // comparing two partial results would prove nothing.
    ASSERT_TRUE(full.complete);
    ASSERT_TRUE(reduced.complete);
    EXPECT_EQ(full.clearReachable, c.clear);
    EXPECT_EQ(full.figures.stuckStates > 0, c.stuck);
    EXPECT_EQ(reduced.clearReachable, full.clearReachable);
    // Only whether there are stuck states is compared, not how many: the reduced search may visit
    // fewer states and so count fewer of them.
    EXPECT_EQ(reduced.figures.stuckStates > 0, full.figures.stuckStates > 0);
    EXPECT_EQ(reduced.viewReached, full.viewReached);
    EXPECT_EQ(reduced.eventCompleted, full.eventCompleted);
    EXPECT_EQ(reduced.riddleSolved, full.riddleSolved);
    EXPECT_EQ(reduced.clueBefore, full.clueBefore);
    EXPECT_EQ(reduced.noWayBackFound, full.noWayBackFound);
    EXPECT_EQ(reduced.heldTwiceFound, full.heldTwiceFound);
    EXPECT_EQ(reduced.hintTargets, full.hintTargets);
    // Equal counts are allowed, because a stage may offer nothing to reduce.
    EXPECT_LE(reduced.figures.states, full.figures.states);
    if (c.shape.fault == GeneratedFault::ItemGivenTwice) {
        EXPECT_EQ(std::count(full.heldTwiceFound.begin(), full.heldTwiceFound.end(), true), 1);
    }
    // Where a door can be hidden, views do not only grow with the events done: nothing is fired alone.
    if (c.shape.fault == GeneratedFault::HidingDoor) {
        EXPECT_EQ(reduced.figures.independent, 0);
    }
    // Guards against a reduction that never takes effect: it would pass each comparison above,
    // being the full search under another name. The case without pickups is left out of this
    // demand.
    if (c.shape.fault == GeneratedFault::None && c.shape.pickups > 0) {
        EXPECT_GT(reduced.figures.independent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, ReducedSearch, ::testing::ValuesIn(ShapeCases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Five fault settings with 12 seeds make 60 stages, each searched twice. There are no hand-written
// expectations here, only agreement between the two searches.
TEST(StageSolver, ReducedAndFullAgreeOnManySeeds) {
    const GeneratedFault faults[] = {GeneratedFault::None, GeneratedFault::ItemUsedTwice,
                                     GeneratedFault::ItemGivenTwice, GeneratedFault::ViewLocked,
                                     GeneratedFault::HidingDoor};
    for (const GeneratedFault fault : faults) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            // The seed also varies the shape. Seed 1 gives 3 chains and 2 close-ups, seed 2 gives
            // 2 and 3, seed 3 gives 3 and 1. The pattern repeats after six seeds, so 12 seeds meet
            // each combination twice.
            GeneratedStageShape shape = Shape(2 + static_cast<int>(seed % 2), 2, 7, seed, fault);
            shape.closeUps = 1 + static_cast<int>(seed % 3);
            const GeneratedStage made = MakeGeneratedStage(shape);
            const SolverResult full = Solve(made, SolverReduction::None);
            const SolverResult reduced = Solve(made, SolverReduction::Independent);
            // Adds fault and seed to the failures below, until the end of this pass of the loop.
            // The fault is printed as its enum number.
            SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + ", seed " + std::to_string(seed));
            EXPECT_EQ(reduced.clearReachable, full.clearReachable);
            EXPECT_EQ(reduced.figures.stuckStates > 0, full.figures.stuckStates > 0);
            EXPECT_EQ(reduced.viewReached, full.viewReached);
            EXPECT_EQ(reduced.eventCompleted, full.eventCompleted);
            EXPECT_EQ(reduced.riddleSolved, full.riddleSolved);
            EXPECT_EQ(reduced.noWayBackFound, full.noWayBackFound);
            EXPECT_EQ(reduced.heldTwiceFound, full.heldTwiceFound);
            EXPECT_EQ(reduced.hintTargets, full.hintTargets);
        }
    }
}

// Only the reduced search is run: with 100 pickups, a search of every order could meet up to 2^100
// sets of picked-up items.
TEST(StageSolver, SearchesAStageOfTwoHundredEventsWhole) {
    GeneratedStageShape shape = Shape(3, 33, 100, 9);
    shape.closeUps = 4;
    const GeneratedStage made = MakeGeneratedStage(shape);
    // The size is asserted, not assumed: if the generator made smaller stages, the test would pass
    // without showing anything about large ones.
    ASSERT_GE(made.stage.events.size(), 200u);
    ASSERT_GE(made.stage.items.size(), 60u);
    const SolverResult result = Solve(made, SolverReduction::Independent);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.clearReachable);
    EXPECT_EQ(result.figures.stuckStates, 0u);
    EXPECT_TRUE(std::all_of(result.viewReached.begin(), result.viewReached.end(), [](bool b) { return b; }));
}

TEST(StageSolver, AStoppedSearchStatesNoFalseFact) {
    // Every order of ten pickups is more than 40 states: the search stops
    // before the clear, and says neither that it is out of reach nor that
    // the player is stuck.
    const GeneratedStage made = MakeGeneratedStage(Shape(2, 3, 10, 10));
    const SolverResult stopped = Solve(made, SolverReduction::None, 40);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.figures.stopped);
    // False means only "not found so far" here. It has to be read together with `complete`, which
    // is false as well.
    EXPECT_FALSE(stopped.clearReachable);
    // A state whose continuations were not searched must not count as stuck, or each stopped
    // search would report traps that do not exist.
    EXPECT_EQ(stopped.figures.stuckStates, 0u);
    // With a real trap, a stopped search still names no state it did not search to the end as stuck.
    const GeneratedStage trap = MakeGeneratedStage(Shape(2, 3, 10, 11, GeneratedFault::ItemUsedTwice));
    const SolverResult whole = Solve(trap, SolverReduction::None);
    // Half of the full search's own count is a limit that must stop the search, however large the
    // generated stage is: 1000 states would give a limit of 500.
    const SolverResult part = Solve(trap, SolverReduction::None, whole.figures.states / 2);
    // Makes sure the trap is there. Without it the next line could compare 0 with 0.
    EXPECT_GT(whole.figures.stuckStates, 0u);
    EXPECT_LE(part.figures.stuckStates, whole.figures.stuckStates);
    EXPECT_FALSE(part.complete);
}

TEST(StageSolver, ItemsAreCounted) {
    const GeneratedStage made = MakeGeneratedStage(Shape(2, 3, 6, 12, GeneratedFault::ItemGivenTwice));
    const SolverResult result = Solve(made, SolverReduction::Independent);
    const auto twice = std::find(result.heldTwiceFound.begin(), result.heldTwiceFound.end(), true);
    // Has to stop the test on failure, because the lines below turn `twice` into an index, and
    // end() would point behind the last item.
    ASSERT_NE(twice, result.heldTwiceFound.end());
    // heldTwiceFound runs parallel to stage.items, so the distance from its begin is the item's
    // index. heldTwice is read at the same index and must not be empty there.
    EXPECT_EQ(made.stage.items[static_cast<std::size_t>(twice - result.heldTwiceFound.begin())], "i1000");
    EXPECT_FALSE(result.heldTwice[static_cast<std::size_t>(twice - result.heldTwiceFound.begin())].empty());
}

}  // namespace
}  // namespace kagi
