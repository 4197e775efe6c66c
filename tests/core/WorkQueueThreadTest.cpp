// Several producer threads feed the main-loop queue while the frame drains it.
// Also run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "scenes/GameTypes.h"

namespace kagi {
namespace {

TEST(WorkQueueThreadTest, ProducersOnOtherThreadsEveryActionRunsOnceInPerProducerOrder) {
    RegisterGameTypes();
    World world;
    auto& utility = world.CreateObject("u").AddComponent<ActiveUtility>();
    constexpr int PRODUCERS = 4;
    constexpr int PER_PRODUCER = 200;
    std::vector<std::vector<int>> seen(PRODUCERS);  // touched on the main thread only
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < PER_PRODUCER; ++i) {
                utility.MainTherdWorks.Add([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) offMain = true;
                    seen[p].push_back(i);
                });
            }
        });
    }
    Log::SetEcho(false);
    // The frames drain while the producers still append; the cap only stops
    // a broken queue from hanging the test (producers may start late on a busy machine).
    long long frames = 0;
    std::size_t total = 0;
    while (total < PRODUCERS * PER_PRODUCER && frames < 50'000'000) {
        world.Frame(1.0f / 60);
        ++frames;
        total = 0;
        for (auto& s : seen) total += s.size();
    }
    for (auto& t : producers) t.join();
    EXPECT_FALSE(offMain);
    for (int p = 0; p < PRODUCERS; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(PER_PRODUCER));
        for (int i = 0; i < PER_PRODUCER; ++i) EXPECT_EQ(seen[p][i], i);
    }
    EXPECT_GE(frames, PRODUCERS * PER_PRODUCER) << "one entry per frame";
}

}  // namespace
}  // namespace kagi
