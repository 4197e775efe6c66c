// The full-screen ad components behind the facade, in every mode of the
// stand-in: the order of their log lines and of the callers' callbacks, for
// the rewarded video shown once loaded, the interstitial shown once loaded
// and the rewarded interstitial. The shows are called straight from the
// load callbacks: safe here only because frame reporting holds the main
// loop while a report runs (the game itself moves them to the main loop).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsComponentFixture.h"
#include "sdk/ads/AdRuntime.h"

namespace kagi::test {
namespace {

using Lines = std::vector<std::string>;
using sdk::AdsMode;

struct ModeCase {
    const char* name;
    AdsMode mode;
    double loadSeconds;
    bool fills;
    bool rewards;
};

// googletest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// "noreward" is why `fills` and `rewards` are separate: its ad loads and shows like the one of
// "fill" but ends without a reward. "fail" takes the normal load time and then reports an error.
const ModeCase kModes[] = {
    {"fill", AdsMode::Fill, sdk::AdRuntime::LOAD_SECONDS, true, true},
    {"fail", AdsMode::Fail, sdk::AdRuntime::LOAD_SECONDS, false, false},
    {"slow", AdsMode::Slow, sdk::AdRuntime::SLOW_LOAD_SECONDS, true, true},
    {"noreward", AdsMode::NoReward, sdk::AdRuntime::LOAD_SECONDS, true, false},
};

class AdsFullScreenModesTest : public AdsComponentFixture, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        AdsComponentFixture::SetUp();
        sdk::AdSdk::SetMode(GetParam().mode);
    }
};

TEST_P(AdsFullScreenModesTest, RewardedVideoShownFromItsLoadCallback) {
    const ModeCase& c = GetParam();
    AddAd<AdMobRewardedAd>("RewardedAd");
    AdManager::Instance().LoadRewardedVideo([this](bool loaded, const std::optional<sdk::AdError>& error) {
        recorder.Add(loaded ? "loaded" : "not loaded: " + (error ? error->message : "?"));
        if (!loaded) return;
        AdManager::Instance().ShowRewardedVideo(recorder.Recorder("reward"), recorder.Recorder("closed"));
    });
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }));
    // The load is called before any frame has run, so the time of the first entry is the load's
    // duration. Two frames, about 0.033 seconds, are allowed for rounding to whole frames.
    EXPECT_NEAR(recorder.Entries().front().time, c.loadSeconds, 2.0 / 60);
    if (!c.fills) {
        EXPECT_EQ(recorder.Events(), Lines{"not loaded: No fill."});
        EXPECT_EQ(AdLog(), (Lines{"DEBUG:LoadAdlive-RewardedAd",
                                  "HandleRewardedAdFailedToLoad event received with message: No fill."}));
        return;
    }
    // The show was requested inside the callback and the ad may reach the screen in a later frame.
    // Without this wait CloseAdWhenClosable() could find no ad and return false.
    RunUntil([] { return sdk::AdSdk::Shown().has_value(); }, 1.0);
    // Only a rewarding ad is closed by a press here. In "noreward" nothing is pressed, and the
    // wait below gives the ad up to 5 seconds to leave the screen on its own.
    if (c.rewards) {
        ASSERT_TRUE(CloseAdWhenClosable());
    }
    RunUntil([] { return !sdk::AdSdk::Shown(); }, 5.0);
    // One more frame lets the reports of the closing arrive before the log and the callbacks are
    // read.
    Frames();
    Lines log{"DEBUG:LoadAdlive-RewardedAd", "DEBUG:HandleRewardedAdLoaded event received",
              "DEBUG:ShowAdlive-RewardedAd", "DEBUG:HandleRewardedAdOpening event received"};
    // The reward belongs between opening and closing. With it the log has six lines and the
    // callbacks are loaded, reward, closed; in "noreward" there are five lines and loaded, closed.
    Lines callbacks{"loaded"};
    if (c.rewards) {
        log.push_back("DEBUG:HandleRewardedAdRewarded event received for 1 Reward");
        callbacks.push_back("reward");
    }
    log.push_back("DEBUG:HandleRewardedAdClosed event received");
    callbacks.push_back("closed");
    EXPECT_EQ(AdLog(), log);
    EXPECT_EQ(recorder.Events(), callbacks);
    EXPECT_TRUE(recorder.AllOnReportThread()) << "callbacks are called on the thread of the report";
}

TEST_P(AdsFullScreenModesTest, InterstitialShownOnceLoadedThenDestroyedWhenClosed) {
    const ModeCase& c = GetParam();
    auto& component = AddAd<AdMobInterstitialAd>("InterstitialAd");
    // Filled in inside the callback, since the order of log line and callback can't be told
    // afterwards. An interstitial's load call logs nothing, so 1 means the report's own line was
    // already there.
    std::size_t logAtCallback = 0;
    AdManager::Instance().LoadInterstitialAd([&](bool loaded, const std::optional<sdk::AdError>& error) {
        logAtCallback = AdLog().size();
        recorder.Add(loaded ? "loaded" : "not loaded: " + (error ? error->message : "?"));
        if (loaded) AdManager::Instance().ShowInterstitialAd();
    });
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }));
    EXPECT_NEAR(recorder.Entries().front().time, c.loadSeconds, 2.0 / 60);
    EXPECT_EQ(logAtCallback, 1u) << "the log line comes before the callback";
    if (!c.fills) {
        EXPECT_EQ(recorder.Events(), Lines{"not loaded: No fill."});
        EXPECT_EQ(AdLog(), Lines{"HandleFailedToReceiveAd event received with message: No fill."});
        return;
    }
    Frames();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    // An interstitial has no reward to wait for, so it is closed by a press in every mode that
    // fills.
    ASSERT_TRUE(CloseAdWhenClosable());
    EXPECT_EQ(AdLog(), (Lines{"HandleAdLoaded event received", "HandleAdOpened event received",
                              "HandleAdClosed event received"}));
    // The component keeps its handle after the closing, but the ad behind it is destroyed. The
    // show below must cope with a handle that is not null and yet has nothing to display.
    ASSERT_NE(component.interstitial, nullptr);
    EXPECT_TRUE(component.interstitial->IsDestroyed());
    AdManager::Instance().ShowInterstitialAd();
    Frames(2);
    EXPECT_FALSE(sdk::AdSdk::Shown()) << "a closed interstitial shows nothing";
}

TEST_P(AdsFullScreenModesTest, RewardedInterstitialLoadsShowsAndReportsItsEvents) {
    const ModeCase& c = GetParam();
    auto& component = AddAd<AdMobRewardedInterstitialAd>("RewardedInterstitialAd");
    std::size_t logAtCallback = 0;
    AdManager::Instance().LoadRewardedInterstitial([&](bool loaded, const std::optional<std::string>& error) {
        logAtCallback = AdLog().size();
        recorder.Add(loaded ? "loaded" : "not loaded: " + error.value_or("?"));
    });
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }));
    EXPECT_NEAR(recorder.Entries().front().time, c.loadSeconds, 2.0 / 60);
    // Here the 1 is the line of the load call. The report has added nothing yet, unlike with the
    // interstitial above.
    EXPECT_EQ(logAtCallback, 1u);
    if (!c.fills) {
        // The error is logged after the callback has run, so a frame passes before the log is
        // compared.
        Frames();
        EXPECT_EQ(recorder.Events(), Lines{"not loaded: No fill."});
        EXPECT_EQ(AdLog(), (Lines{"DEBUG:LoadAdlive-RewardedInterstitialAd", "DEBUG:No fill."}))
            << "the callback runs before the error is logged";
        // The field is set by a successful load, so after a failure it is null and the show that
        // follows has no ad to present.
        EXPECT_EQ(component.rewardedInterstitialAd, nullptr);
        AdManager::Instance().ShowRewardedInterstitial(recorder.Recorder("reward"));
        Frames(2);
        EXPECT_FALSE(sdk::AdSdk::Shown());
        return;
    }
    ASSERT_NE(component.rewardedInterstitialAd, nullptr);
    AdManager::Instance().ShowRewardedInterstitial(recorder.Recorder("reward"));
    Frames();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    if (c.rewards) {
        ASSERT_TRUE(CloseAdWhenClosable());
    }
    RunUntil([] { return !sdk::AdSdk::Shown(); }, 5.0);
    Frames();
    // The log is the same with and without a reward, because this component writes no line for it.
    // The callbacks below are what tells "noreward" from the other modes.
    EXPECT_EQ(AdLog(), (Lines{"DEBUG:LoadAdlive-RewardedInterstitialAd", "Rewarded interstitial ad has presented.",
                              "Rewarded interstitial ad has received a paid event.",
                              "Rewarded interstitial ad has dismissed presentation."}));
    EXPECT_EQ(recorder.Events(), (c.rewards ? Lines{"loaded", "reward"} : Lines{"loaded"}));
}

// The row's name becomes the end of the test name, as in ".../fill", so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AdsFullScreenModesTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kagi::test
