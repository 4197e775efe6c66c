// The real game with the ad stand-in reporting at any moment: the main
// scene's entry with its interstitial and banner, then the hint behind the
// rewarded video, several times over (each run lands its reports at other
// points of the frames). CI runs it with a ThreadSanitizer build of the game.
#include <gtest/gtest.h>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

TEST(AdsFreeReportingTest, MainSceneEntryAndHintHoldWithReportsArrivingAtAnyMoment) {
    constexpr int RUNS = 5;
    for (int run = 0; run < RUNS; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TempFolder temp;
        RunResult r = RunWalkthrough("hint_free_reporting.txt", temp.path(), "--ads-reporting free");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace kagi::test
