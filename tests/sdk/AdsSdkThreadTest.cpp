// Threads of the stand-in: reports come from the SDK's report thread, SDK
// calls made from that thread are safe (their screen work reaches the main
// loop), and ads are usable from several threads at once. Also run under
// ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/AdsSdkFixture.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"

namespace kagi::test {
namespace {

using Events = std::vector<std::string>;

constexpr const char* REWARDED_UNIT = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* INTERSTITIAL_UNIT = "ca-app-pub-3940256099942544/1033173712";

using AdsSdkThreadTest = AdsSdkFixture;

TEST_F(AdsSdkThreadTest, ReportsComeFromTheReportThreadNotTheMainLoop) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> onMain{false};
    std::atomic<bool> initialized{false};
    sdk::AdSdk::Initialize([&](const sdk::InitializationStatus& status) {
        // Once a callback has run on the main thread the flag stays set; a later report from
        // another thread does not clear it.
        onMain = onMain || std::this_thread::get_id() == mainThread;
        initialized = status.ready;
    });
    auto ad = sdk::RewardedAd::Create(REWARDED_UNIT);
    ad->Loaded += [&] {
        onMain = onMain || std::this_thread::get_id() == mainThread;
        recorder.Add("loaded");
    };
    // The listener is added before the load starts, so the report cannot come before there is
    // anyone to hear it.
    ad->Load(sdk::AdRequest{});
    // The test's own thread must not count as the report thread, or the check of the recorder at
    // the end would prove nothing.
    EXPECT_FALSE(sdk::AdSdk::OnReportThread());
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }));
    // The wait above ends on "loaded" and not on this flag, so the check also demands that the
    // initialization report came before the ad's.
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(sdk::AdSdk::IsInitialized());
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(recorder.AllOnReportThread());
}

// The hint flow's pattern, taken further: every next step is started from
// the previous report, on the report thread.
TEST_F(AdsSdkThreadTest, CallsFromTheReportThreadDriveAWholeChainOfAds) {
    auto rewarded = sdk::RewardedAd::Create(REWARDED_UNIT);
    auto interstitial = sdk::InterstitialAd::Create(INTERSTITIAL_UNIT);
    rewarded->Loaded += [&] {
        recorder.Add("rewarded loaded");
        // Show and the second ad's Load both run inside the Loaded report. The interstitial thus
        // loads while the rewarded ad is on screen, which is why "interstitial loaded" is expected
        // ahead of "reward".
        rewarded->Show();
        interstitial->Load(sdk::AdRequest{});
    };
    rewarded->Opening += recorder.Recorder("rewarded opening");
    rewarded->UserEarnedReward += recorder.Recorder("reward");
    rewarded->Closed += [&] {
        recorder.Add("rewarded closed");
        // The interstitial goes up from the report that the first ad has closed, when the screen
        // is free again.
        if (interstitial->IsLoaded()) interstitial->Show();
    };
    interstitial->Loaded += recorder.Recorder("interstitial loaded");
    interstitial->Opening += recorder.Recorder("interstitial opening");
    rewarded->Load(sdk::AdRequest{});

    // Shown() is empty while no ad is up, so it is tested before it is read. Closing waits for the
    // reward, which puts "reward" before "rewarded closed" in the list below.
    ASSERT_TRUE(RunUntil([&] { return sdk::AdSdk::Shown() && sdk::AdSdk::Shown()->state.rewardEarned; }));
    std::string why;
    ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
    ASSERT_TRUE(RunUntil([&] { return sdk::AdSdk::Shown().has_value(); }, 1.0));
    // The wait before this accepts any ad on screen; the format tells that it is the second one
    // and not the first still open.
    EXPECT_EQ(sdk::AdSdk::Shown()->format, sdk::AdFormat::Interstitial);
    // One more frame for the opening report to be recorded before the lists are compared.
    Tick();
    EXPECT_EQ(recorder.Events(), (Events{"rewarded loaded", "rewarded opening", "interstitial loaded", "reward",
                                         "rewarded closed", "interstitial opening"}));
    EXPECT_TRUE(recorder.AllOnReportThread());
}

TEST_F(AdsSdkThreadTest, AdsLoadedFromManyThreadsWhileTheMainLoopRunsEachReportOnce) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 20;
    std::atomic<int> loaded{0};
    std::atomic<int> callersDone{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < THREADS; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < PER_THREAD; ++i) {
                // The handle goes at the end of each turn of the loop, with the load possibly
                // still under way, so the full count also needs ads that were let go of to report.
                auto ad = sdk::RewardedAd::Create(REWARDED_UNIT);
                // The listener holds the counter and not the ad. The counter is atomic because
                // reports raise it while the test's thread may read it.
                ad->Loaded += [&loaded] { ++loaded; };
                ad->Load(sdk::AdRequest{});
                (void)ad->IsLoaded();
            }
            // The main thread watches this count instead of joining at once: a join would block
            // it, and no frames would run during the loads.
            ++callersDone;
        });
    }
    while (callersDone.load() < THREADS) Tick();  // the main loop runs while the callers load
    for (auto& c : callers) c.join();
    RunFor(1.5);
    // 4 threads of 20 ads make 80. A lost report leaves the count below that, a repeated one takes
    // it above.
    EXPECT_EQ(loaded.load(), THREADS * PER_THREAD);
}

TEST_F(AdsSdkThreadTest, AnAdLetGoOfWhileLoadingStillReportsButADestroyedOneDoesNot) {
    auto kept = sdk::RewardedAd::Create(REWARDED_UNIT);
    kept->Loaded += recorder.Recorder("destroyed one loaded");
    kept->Load(sdk::AdRequest{});
    // The handle is still held here, so the silence that follows comes from Destroy and not from
    // letting go of the ad.
    kept->Destroy();
    {
        // The inner scope drops the test's handle without a Destroy, right after the load has
        // begun.
        auto dropped = sdk::RewardedAd::Create(REWARDED_UNIT);
        dropped->Loaded += recorder.Recorder("dropped one loaded");
        dropped->Load(sdk::AdRequest{});
    }
    RunFor(2.0);
    EXPECT_EQ(recorder.Events(), Events{"dropped one loaded"});
    EXPECT_FALSE(kept->IsLoaded());
}

TEST_F(AdsSdkThreadTest, RewardedShowFailsWhenNotReadyAlreadyShownOrAnotherAdIsOnScreen) {
    auto first = sdk::RewardedAd::Create(REWARDED_UNIT);
    auto second = sdk::RewardedAd::Create(REWARDED_UNIT);
    std::vector<std::string> messages;
    // The listeners append on the report thread while the test reads on its own, so both sides
    // take this mutex.
    std::mutex mutex;
    auto collect = [&](const sdk::AdError& e) {
        std::lock_guard lock(mutex);
        messages.push_back(e.message);
    };
    first->FailedToShow += collect;
    second->FailedToShow += collect;
    first->Show();  // not loaded yet
    Tick();
    first->Load(sdk::AdRequest{});
    second->Load(sdk::AdRequest{});
    // Both ads have time to load, so the second one's failure below is due to the ad on screen and
    // not to a missing load.
    RunFor(1.5);
    first->Show();
    second->Show();  // the first is on screen
    Tick();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    // The first ad is itself the one on screen, so two reasons could apply; "already been shown"
    // is the one expected.
    first->Show();  // shown already
    Tick();
    std::lock_guard lock(mutex);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"The ad is not ready to be shown.", "Another ad is already being shown.",
                                        "The ad has already been shown."}));
}

TEST_F(AdsSdkThreadTest, AnInterstitialShownBeforeItLoadedShowsNothing) {
    auto ad = sdk::InterstitialAd::Create(INTERSTITIAL_UNIT);
    ad->Opening += recorder.Recorder("opening");
    ad->Load(sdk::AdRequest{});
    // The call comes before the load can be reported through the main loop's run below. It is not
    // kept for later: when the ad has loaded, nothing opens by itself.
    ad->Show();
    RunFor(2.0);
    EXPECT_FALSE(sdk::AdSdk::Shown());
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE(ad->IsLoaded()) << "still loaded: it can be shown now";
}

}  // namespace
}  // namespace kagi::test
