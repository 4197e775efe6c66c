// What the stand-in's full-screen ads do in each run mode: when loads report
// and how, what a shown ad reports, when its reward comes and how it closes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sdk/AdsSdkFixture.h"
#include "sdk/ads/AdRuntime.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"

namespace kagi::test {
namespace {

using sdk::AdsMode;
using Events = std::vector<std::string>;

constexpr const char* TEST_REWARDED_UNIT = "ca-app-pub-3940256099942544/5224354917";
// One frame plus a hair, so that a difference of exactly two frames is not rejected for
// floating-point rounding.
constexpr double FRAME = AdsSdkFixture::STEP + 1e-9;

// One run mode and what it should lead to. `rewards` matters only where `fills` is true, since the
// tests return early after a failed load. `name` is both the mode's word and the test's suffix, so
// it must keep to characters gtest accepts there.
struct ModeCase {
    const char* name;
    AdsMode mode;
    double loadSeconds;
    bool fills;
    bool rewards;
};

// Latencies come from the SDK's own constants, so the expectations follow if those change.
// "noreward" fills like "fill" and differs only in what happens once the ad is shown.
const ModeCase kModes[] = {
    {"fill", AdsMode::Fill, sdk::AdRuntime::LOAD_SECONDS, true, true},
    {"fail", AdsMode::Fail, sdk::AdRuntime::LOAD_SECONDS, false, false},
    {"slow", AdsMode::Slow, sdk::AdRuntime::SLOW_LOAD_SECONDS, true, true},
    {"noreward", AdsMode::NoReward, sdk::AdRuntime::LOAD_SECONDS, true, false},
};

// gtest finds this by argument type and prints the mode's name in failures instead of the struct's
// bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class AdsSdkModesTest : public AdsSdkFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdsSdkModesTest, RewardedAdLoadsShowsRewardsAndClosesAsTheModeSays) {
    const ModeCase& c = GetParam();
    sdk::AdSdk::SetMode(c.mode);
    auto ad = sdk::RewardedAd::Create(TEST_REWARDED_UNIT);
    std::string failure;
    ad->Loaded += recorder.Recorder("loaded");
    ad->FailedToLoad += [&](const sdk::AdError& e) {
        // Stored before the event is added. Reports can come from another thread, and the
        // recorder's lock then ensures that a loop which has seen the entry also sees the message.
        failure = e.message;
        recorder.Add("failed to load");
    };
    ad->Opening += recorder.Recorder("opening");
    ad->FailedToShow += recorder.Recorder("failed to show");
    ad->UserEarnedReward += [&](const sdk::Reward& r) {
        EXPECT_EQ(r.type, "Reward");
        EXPECT_DOUBLE_EQ(r.amount, 1.0);
        recorder.Add("reward");
    };
    ad->Closed += recorder.Recorder("closed");
    ad->Load(sdk::AdRequest{});

    // Brackets the latency from both sides. For a load of 1 s, which is 60 frames, 58 frames must
    // pass in silence and the report must then come within the next few.
    RunFor(c.loadSeconds - 2 * FRAME);
    EXPECT_TRUE(recorder.Events().empty()) << "reported before its latency";
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }, 3 * FRAME));
    if (!c.fills) {
        EXPECT_EQ(recorder.Events(), Events{"failed to load"});
        EXPECT_EQ(failure, "No fill.");
        EXPECT_FALSE(ad->IsLoaded());
        return;
    }
    EXPECT_EQ(recorder.Events(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());

    // Show takes effect on the next tick, so the opening time is read after it.
    ad->Show();
    Tick();
    const double opened = Now();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    EXPECT_EQ(sdk::AdSdk::Shown()->state.secondsLeft, 5);
    std::string why;
    EXPECT_FALSE(sdk::AdSdk::PressClose(why)) << "closable during the countdown";
    // Ends in one of two ways: the ad has gone by itself, or it may now be closed. Shown() is
    // tested first because there is no state to read once the ad is gone.
    ASSERT_TRUE(RunUntil([&] { return !sdk::AdSdk::Shown() || sdk::AdSdk::Shown()->state.closable; }, 10.0));
    if (!c.rewards) {
        EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "closed"}));
        // Nobody pressed close in this mode: the ad went away by itself, without a reward.
        EXPECT_NEAR(recorder.TimeOf("closed") - opened, sdk::AdScreen::NO_REWARD_CLOSE_SECONDS, 2 * FRAME);
        return;
    }
    EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "reward"}));
    EXPECT_NEAR(recorder.TimeOf("reward") - opened, sdk::AdScreen::REWARD_SECONDS, 2 * FRAME);
    EXPECT_TRUE(sdk::AdSdk::Shown()->state.rewardEarned);
    ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
    // PressClose only accepts the request; the closed event and the empty screen follow with this
    // tick.
    Tick();
    EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(sdk::AdSdk::Shown());
    EXPECT_TRUE(recorder.AllOnReportThread());
}

TEST_P(AdsSdkModesTest, InterstitialLoadsAsTheModeSaysAndClosesAtOnce) {
    const ModeCase& c = GetParam();
    sdk::AdSdk::SetMode(c.mode);
    auto ad = sdk::InterstitialAd::Create("ca-app-pub-3940256099942544/1033173712");
    ad->Loaded += recorder.Recorder("loaded");
    ad->FailedToLoad += [&](const sdk::AdError& e) { recorder.Add("failed to load: " + e.message); };
    ad->Opening += recorder.Recorder("opening");
    ad->Closed += recorder.Recorder("closed");
    ad->Load(sdk::AdRequest{});
    // The default limit of 20 s has to cover the slow mode's latency as well.
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }));
    // The fixture's clock starts at zero and Load is called before the first tick, so the entry's
    // time is the latency itself.
    EXPECT_NEAR(recorder.Entries().front().time, c.loadSeconds, 2 * FRAME);
    if (!c.fills) {
        EXPECT_EQ(recorder.Events(), Events{"failed to load: No fill."});
        return;
    }
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    Tick();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    EXPECT_TRUE(sdk::AdSdk::Shown()->state.closable);
    EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
    std::string why;
    ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
    Tick();
    EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "closed"}));
}

// Here a single callback reports both outcomes, with either an ad or a null pointer and the error
// text. The ad does not exist before that, so its handlers are attached after the load.
TEST_P(AdsSdkModesTest, RewardedInterstitialCompletesWithTheAdOrTheErrorText) {
    const ModeCase& c = GetParam();
    sdk::AdSdk::SetMode(c.mode);
    std::shared_ptr<sdk::RewardedInterstitialAd> loaded;
    sdk::RewardedInterstitialAd::Load("ca-app-pub-3940256099942544/6978759866", sdk::AdRequest{},
                                      [&](std::shared_ptr<sdk::RewardedInterstitialAd> ad, const std::string& error) {
                                          // `loaded` keeps the ad alive beyond the callback, and
                                          // is set before the entry that ends the wait.
                                          loaded = ad;
                                          recorder.Add(ad ? "loaded" : "error: " + error);
                                      });
    ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }));
    EXPECT_NEAR(recorder.Entries().front().time, c.loadSeconds, 2 * FRAME);
    if (!c.fills) {
        EXPECT_EQ(recorder.Events(), Events{"error: No fill."});
        EXPECT_EQ(loaded, nullptr);
        return;
    }
    ASSERT_NE(loaded, nullptr);
    loaded->Presented += recorder.Recorder("presented");
    loaded->Paid += [&](const sdk::AdValue& v) { recorder.Add("paid " + v.currencyCode); };
    loaded->Dismissed += recorder.Recorder("dismissed");
    loaded->FailedToPresent += recorder.Recorder("failed to present");
    // The reward handler is passed to Show itself rather than attached as an event.
    loaded->Show(recorder.Recorder("reward"));
    Tick();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    ASSERT_TRUE(RunUntil([&] { return !sdk::AdSdk::Shown() || sdk::AdSdk::Shown()->state.closable; }));
    std::string why;
    // Without a reward the ad has already left the screen, and there is nothing to press.
    if (sdk::AdSdk::Shown()) {
        ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
    }
    Tick();
    // Payment is reported on showing, before the reward, and also when no reward follows.
    const Events expected = c.rewards ? Events{"loaded", "presented", "paid JPY", "reward", "dismissed"}
                                      : Events{"loaded", "presented", "paid JPY", "dismissed"};
    EXPECT_EQ(recorder.Events(), expected);

    // The ad is spent, so this must fail. Had the reward handler run last, "second reward" would
    // be the final entry instead.
    loaded->Show(recorder.Recorder("second reward"));
    Tick();
    EXPECT_EQ(recorder.Events().back(), "failed to present") << "an ad presents once";
    EXPECT_FALSE(sdk::AdSdk::Shown());
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsSdkModesTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the words in both directions against the same table the mode tests use.
TEST(AdsModeTest, ReadsTheModeWordsInAnyCaseAndNothingElse) {
    for (const ModeCase& c : kModes) {
        AdsMode mode = AdsMode::Fill;
        EXPECT_TRUE(EnumFromWord(c.name, mode)) << c.name;
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(EnumWord(c.mode), c.name);
    }
    // Starts from another mode, so the result shows that the upper-case word was really written.
    AdsMode upper = AdsMode::Slow;
    EXPECT_TRUE(EnumFromWord("FILL", upper));
    EXPECT_EQ(upper, AdsMode::Fill);
    // Neither a hyphen nor a trailing space is forgiven, and a refused word must not touch the
    // caller's value.
    for (const char* bad : {"", "none", "no-reward", "fill "}) {
        AdsMode mode = AdsMode::Slow;
        EXPECT_FALSE(EnumFromWord(bad, mode)) << bad;
        EXPECT_EQ(mode, AdsMode::Slow) << "left unchanged";
    }
}

}  // namespace
}  // namespace kagi::test
