// Engine frame costs: a frame with 1,000 idle components, a frame with 1,000
// waiting routines, and the work queue under four producer threads.
// Goal: a frame with 1,000 idle components under 1% of a 60 Hz frame budget
// (the "budget_pct" counter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "scenes/GameTypes.h"

namespace {

constexpr double FRAME_BUDGET_NS = 1e9 / 60.0;

struct Idle : kagi::Component {
    void Update() override { benchmark::DoNotOptimize(this); }
};

void ReportBudget(benchmark::State& state) {
    // seconds per frame / (1/60 s) * 100: the share of a 60 Hz frame, in percent.
    state.counters["budget_pct"] = benchmark::Counter(FRAME_BUDGET_NS / 1e9 / 100.0,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    kagi::World world;
    for (int i = 0; i < 100; ++i) {
        kagi::GameObject& parent = world.CreateObject("group");
        for (int j = 0; j < 10; ++j) world.CreateObject("leaf", &parent).AddComponent<Idle>();
    }
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    ReportBudget(state);
}
BENCHMARK(BM_FrameWith1000IdleComponents);

kagi::Routine Waiter() {
    for (;;) co_await kagi::WaitForSeconds{1000.0f};
}

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    kagi::World world;
    kagi::GameObject& owner = world.CreateObject("owner");
    for (int i = 0; i < 1000; ++i) world.StartRoutine(owner, Waiter());
    for (auto _ : state) world.Frame(1.0f / 60);
    ReportBudget(state);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines);

// Baseline for the frame benchmarks: an empty world's frame.
void BM_EmptyFrameBaseline(benchmark::State& state) {
    kagi::World world;
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrameBaseline);

// Four producers append 1,000 actions each; the main thread drains one per frame.
void BM_WorkQueueFourProducers(benchmark::State& state) {
    kagi::RegisterGameTypes();
    kagi::Log::SetEcho(false);
    for (auto _ : state) {
        kagi::World world;
        auto& utility = world.CreateObject("u").AddComponent<kagi::ActiveUtility>();
        std::atomic<int> done{0};
        std::vector<std::thread> producers;
        for (int p = 0; p < 4; ++p) {
            producers.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) utility.MainTherdWorks.Add([&done] { ++done; });
            });
        }
        while (done.load() < 4000) world.Frame(1.0f / 60);
        for (auto& t : producers) t.join();
        kagi::Log::Clear();
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_WorkQueueFourProducers)->Unit(benchmark::kMillisecond);

// Baseline for the queue: the same appends and takes on a bare mutex-guarded deque.
void BM_WorkQueueBaselineBareDeque(benchmark::State& state) {
    for (auto _ : state) {
        kagi::WorkQueue queue;
        std::atomic<int> done{0};
        std::vector<std::thread> producers;
        for (int p = 0; p < 4; ++p) {
            producers.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) queue.Add([&done] { ++done; });
            });
        }
        while (done.load() < 4000) {
            if (auto a = queue.TakeOldest()) (*a)();
        }
        for (auto& t : producers) t.join();
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_WorkQueueBaselineBareDeque)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
