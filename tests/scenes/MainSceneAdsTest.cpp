// Entering the main scene loads an interstitial and shows it once loaded,
// with the ad SDK reporting from its own thread at any moment; the scene is
// also left about when the load reports, so reports meet components that
// are going. CI runs this under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ManagerFixture.h"
#include "engine/log/Log.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"

namespace kagi::test {
namespace {

class MainSceneAdsTest : public AdsManagerFixture {
protected:
    /// Frames until `done` holds or `limit` seconds have passed; true when it holds.
    template <class Done>
    bool RunUntil(Done done, double limit) {
        const double end = world().Time() + limit;
        while (!done() && world().Time() < end) Frame();
        return done();
    }
    /// The ad components' log lines since `from`.
    static std::vector<std::string> AdLines(std::size_t from) {
        std::vector<std::string> out;
        for (const LogLine& line : Log::LinesSince(from)) {
            if (line.text.starts_with("Handle")) out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(MainSceneAdsTest, EveryEntryShowsTheInterstitialWithReportsArrivingAtAnyMoment) {
    constexpr int ROUNDS = 12;
    sdk::AdSdk::SetReporting(sdk::AdReporting::Free);
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Leaves an entry early now and then, while its load is still out
        // or its report is landing.
        ASSERT_TRUE(world().LoadSceneNow("MainScene"));
        // A report of the scene just left may still be finishing its log line.
        sdk::AdSdk::WaitForReports();
        const std::size_t from = Log::Count();
        Frame();
        if (round % 3 == 1) {
            for (int i = 0; i < 18 + round; ++i) Frame();
            std::string why;
            if (sdk::AdSdk::Shown()) sdk::AdSdk::PressClose(why);  // shown before the scene went
            continue;
        }
        ASSERT_TRUE(RunUntil([] { return sdk::AdSdk::Shown().has_value(); }, 5.0));
        EXPECT_EQ(sdk::AdSdk::Shown()->format, sdk::AdFormat::Interstitial);
        std::string why;
        ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
        ASSERT_TRUE(RunUntil([&] { return AdLines(from).size() >= 4; }, 2.0));
        Frame();
        // The banner's and the interstitial's loads write the same line.
        EXPECT_EQ(AdLines(from),
                  (std::vector<std::string>{"HandleAdLoaded event received", "HandleAdLoaded event received",
                                            "HandleAdOpened event received", "HandleAdClosed event received"}));
    }
    for (const std::string& line : LogLines(LogLevel::Error)) ADD_FAILURE() << line;
    for (const std::string& line : LogLines(LogLevel::Warning)) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace kagi::test
