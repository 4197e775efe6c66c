// The content check's search on made-up stages of 30, 100 and 200 events
// (half of them independent pickups): time per search, the states it
// visits, and the process's peak resident memory after it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "content/GeneratedStage.h"
#include "content/StageSolver.h"

namespace {

// Builds a stage of a requested event count, runs the solver on it and publishes the solver's
// figures and the memory peak as counters. ShapeOf turns the count into a shape: 100 events give
// 50 pickups, 3 flavour and (100 - 50 - 3 - 1) / 3 = 15 steps per chain. That division drops a
// remainder, so the "events" counter reports the real size of the stage made.
kagi::GeneratedStageShape ShapeOf(int events) {
    kagi::GeneratedStageShape shape;
    shape.pickups = events / 2;
    shape.flavour = events / 30;
    shape.riddles = 2;
    shape.closeUps = 4;
    shape.chains = 3;
    shape.chainSteps = (events - shape.pickups - shape.flavour - 1) / shape.chains;
    return shape;
}

void SolveGeneratedStage(benchmark::State& state) {
    // Made before the loop, so the time covers the solver's construction and its run.
    const kagi::GeneratedStage made = kagi::MakeGeneratedStage(ShapeOf(static_cast<int>(state.range(0))));
    kagi::SolverResult result;
    for (auto _ : state) {
        kagi::StageSolver solver(made.stage, made.riddles, made.rules, made.tableOrder);
        result = solver.Run();
        benchmark::DoNotOptimize(result.clearReachable);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["events"] = static_cast<double>(made.stage.events.size());
    state.counters["items"] = static_cast<double>(made.stage.items.size());
    state.counters["states"] = static_cast<double>(result.figures.states);
    state.counters["independent"] = static_cast<double>(result.figures.independent);
    state.counters["complete"] = result.complete ? 1 : 0;
    state.counters["clear"] = result.clearReachable ? 1 : 0;
    // On Linux ru_maxrss is in kilobytes and never falls during a process, so a smaller stage run
    // after a larger one would show the larger one's peak.
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(SolveGeneratedStage)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
