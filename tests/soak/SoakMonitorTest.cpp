// The soak's idle-lock check: a lock held while idle is a fault unless the
// text window is in progress or the item close-up is open and the lock is
// theirs.
// Its memory check: growth that levels off in the first half passes, growth
// that goes on in the second half fails, naming the reading that grew.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/World.h"
#include "inventory/ItemView.h"
#include "scenes/GameTypes.h"
#include "screen/GameController.h"
#include "screen/TextView.h"
#include "soak/SoakMonitor.h"

namespace kagi {
namespace {

class SoakMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        GameObject& host = world.CreateObject("GameController");
        host.SetActive(false);  // fields first, then Awake wires them
        controller = &host.AddComponent<GameController>();
        textView = &world.CreateObject("Text").AddComponent<TextView>();
        itemView = &world.CreateObject("Item").AddComponent<ItemView>();
        itemView->gameObject().SetActive(false);
        controller->TextView = textView;
        controller->ItemView = itemView;
        host.SetActive(true);
    }

    World world;
    GameController* controller = nullptr;
    TextView* textView = nullptr;
    ItemView* itemView = nullptr;
};

TEST_F(SoakMonitorTest, LocksOfViewsOnScreenAreExplainedAndAnyOtherIsNamed) {
    EXPECT_EQ(SoakMonitor::UnexplainedLocks(*controller), "");

    // The text window's lock from the request (its panel waits for an
    // event's screen effect to uncover it) and while it shows, the
    // close-up's while it is open.
    for (const auto& hook : textView->OnActive) hook();
    textView->isStartText = true;
    textView->gameObject().SetActive(false);
    ASSERT_FALSE(controller->textviewkey.empty());
    EXPECT_EQ(SoakMonitor::UnexplainedLocks(*controller), "");
    textView->isStartText = false;
    EXPECT_NE(SoakMonitor::UnexplainedLocks(*controller).find(controller->textviewkey), std::string::npos);
    textView->isStartText = true;
    textView->gameObject().SetActive(true);
    itemView->gameObject().SetActive(true);
    itemView->disabledViewsKey = controller->AddDisableInterfaceViews(InterfaceViews::ItemList);
    EXPECT_EQ(SoakMonitor::UnexplainedLocks(*controller), "");

    // The same keys with their views gone, and a lock nobody shows.
    itemView->gameObject().SetActive(false);
    const std::string stray = controller->AddDisableInterfaceViews(InterfaceViews::Event);
    const std::string found = SoakMonitor::UnexplainedLocks(*controller);
    EXPECT_NE(found.find(itemView->disabledViewsKey), std::string::npos) << found;
    EXPECT_NE(found.find(stray), std::string::npos) << found;
    EXPECT_EQ(found.find(controller->textviewkey), std::string::npos) << found;

    const std::string hidden = controller->AddInactiveInterfaceViews(InterfaceViews::Menu);
    EXPECT_NE(SoakMonitor::UnexplainedLocks(*controller).find("inactive locks " + hidden), std::string::npos);
}

// Samples every SAMPLE_FRAMES frames of a run of `frames` frames, each
// reading given in KB as a function of the frame.
SoakFigures SampledRun(long long frames, const std::function<long long(long long)>& heapKb,
                       const std::function<long long(long long)>& residentKb) {
    SoakFigures figures;
    figures.frames = frames;
    for (long long f = SoakMonitor::SAMPLE_FRAMES; f <= frames; f += SoakMonitor::SAMPLE_FRAMES) {
        figures.memory.push_back({f, residentKb(f), heapKb(f), {}});
    }
    return figures;
}

// A scene's worth of memory comes and goes with the scene: a swing of
// 500 KB between samples, as when one falls in a scene load.
long long Swing(long long frame) { return (frame / 7000) % 3 == 0 ? 500 : 0; }

TEST(SoakMemoryTest, GrowthThatLevelsOffPasses_GrowthThatGoesOnFailsNamingTheReading) {
    constexpr long long RUN = 500000;
    struct Case {
        const char* what;
        long long frames;
        std::function<long long(long long)> heap;
        std::function<long long(long long)> resident;
        double heapSlope;      // KB per 100000 frames, within SLACK
        double residentSlope;  // KB per 100000 frames, within SLACK
        const char* failure;   // start of the failure; "" for none
    };
    constexpr double SLACK = 25.0;  // what the swing moves a slope by
    const Case cases[] = {
        {"flat, swinging with the scenes", RUN, [](long long f) { return 18000 + Swing(f); },
         [](long long f) { return 34000 + Swing(f); }, 0, 0, ""},
        {"caches filling 3 MB over the first 40%", RUN,
         [](long long f) { return 18000 + std::min(f, 200000LL) * 3000 / 200000 + Swing(f); },
         [](long long f) { return 34000 + std::min(f, 200000LL) * 3000 / 200000; }, 0, 0, ""},
        {"the allocator mapping a block of 300 KB in mid-trend", RUN, [](long long f) { return 18000 + Swing(f); },
         [](long long f) { return 34000 + (f > 375000 ? 300 : 0); }, 0, 180, ""},
        {"a record kept per frame all along", RUN, [](long long f) { return 18000 + f * 160 / 100000 + Swing(f); },
         [](long long f) { return 34000 + f * 160 / 100000; }, 160, 160, "the heap in use grows by "},
        {"a leak from mid-run on", RUN,
         [](long long f) { return 18000 + std::max(0LL, f - 250000) * 100 / 100000 + Swing(f); },
         [](long long f) { return 34000 + Swing(f); }, 100, 0, "the heap in use grows by "},
        {"resident pages the heap does not hold (threads not joined)", RUN,
         [](long long f) { return 18000 + Swing(f); }, [](long long f) { return 34000 + f * 800 / 100000; }, 0, 800,
         "the resident set grows by "},
        {"a heap the allocator does not tell", RUN, [](long long) { return 0; },
         [](long long f) { return 34000 + Swing(f); }, 0, 0, ""},
        {"too short to tell", SoakMonitor::LEAK_MIN_FRAMES - 1000, [](long long f) { return 18000 + f; },
         [](long long) { return 34000; }, 100000, 0, ""},
    };
    for (const Case& c : cases) {
        SoakFigures figures = SampledRun(c.frames, c.heap, c.resident);
        const std::string failure = SoakMonitor::JudgeMemory(figures);
        EXPECT_NEAR(figures.heapSlopeKbPer100k, c.heapSlope, SLACK) << c.what;
        EXPECT_NEAR(figures.residentSlopeKbPer100k, c.residentSlope, SLACK) << c.what;
        if (std::string(c.failure).empty()) {
            EXPECT_EQ(failure, "") << c.what;
        } else {
            EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << c.what << ": " << failure;
            EXPECT_NE(failure.find("over the second half of the run (from frame 250000"), std::string::npos) << failure;
        }
    }

    // Two stages played by turns, one holding 2 MB more than the other, the
    // larger played more late in the run: no trend within either stage, and
    // none is read; a leak within them still is.
    auto second = [](long long f) { return f % (f < 375000 ? 9000 : 3000) < 1500; };
    SoakFigures stages;
    stages.frames = RUN;
    SoakFigures leaking;
    leaking.frames = RUN;
    for (long long f = SoakMonitor::SAMPLE_FRAMES; f <= RUN; f += SoakMonitor::SAMPLE_FRAMES) {
        const std::string stage = second(f) ? "houkago" : "sample";
        const long long heap = 17000 + (second(f) ? 2000 : 0) + Swing(f);
        stages.memory.push_back({f, 34000, heap, stage});
        leaking.memory.push_back({f, 34000, heap + f * 100 / 100000, stage});
    }
    EXPECT_EQ(SoakMonitor::JudgeMemory(stages), "");
    EXPECT_NEAR(stages.heapSlopeKbPer100k, 0.0, SLACK);
    EXPECT_EQ(SoakMonitor::JudgeMemory(leaking).rfind("the heap in use grows by ", 0), 0u);
    EXPECT_NEAR(leaking.heapSlopeKbPer100k, 100.0, SLACK);

    // The figures of the trend: the second half's samples, their heap range.
    SoakFigures figures = SampledRun(
        RUN, [](long long f) { return 18000 + Swing(f); }, [](long long) { return 34000; });
    EXPECT_EQ(SoakMonitor::JudgeMemory(figures), "");
    EXPECT_EQ(figures.trendFromFrame, 250000);
    EXPECT_EQ(figures.trendSamples, 251u);
    EXPECT_EQ(figures.heapLowKb, 18000);
    EXPECT_EQ(figures.heapHighKb, 18500);
    EXPECT_TRUE(figures.heapKnown);
    SoakFigures untold = SampledRun(
        RUN, [](long long) { return 0; }, [](long long f) { return 34000 + f; });
    EXPECT_EQ(SoakMonitor::JudgeMemory(untold).rfind("the resident set grows by ", 0), 0u);
    EXPECT_FALSE(untold.heapKnown);
    EXPECT_NEAR(figures.residentSlopeKbPer100k, 0.0, 1e-9);
}

}  // namespace
}  // namespace kagi
