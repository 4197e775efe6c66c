// The banner of the title and the native ad panel of the ending in the real
// game, in every mode of the ad stand-in: what is on screen, and the ad log
// lines in the order they come.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

struct AdsSceneMode {
    const char* name;
    const char* options;              ///< --ads and --ads-reporting
    double loadSeconds;               ///< game seconds until the loads report (the waits go past it)
    int banners;                      ///< banners on the title once loaded
    std::vector<std::string> banner;  ///< the banner's log lines
    std::vector<std::string> native;  ///< the native slot's log lines
};

const std::vector<std::string> LOADED{"HandleAdLoaded event received"};
const std::vector<std::string> FAILED{"HandleFailedToReceiveAd event received with message: No fill."};
const std::vector<std::string> NATIVE_LOADED{"HandleUnifiedNativeAdLoaded"};
const std::vector<std::string> NATIVE_FAILED{"HandleOnAdFailedToLoad", "No fill."};

/// The lines of `output` (the game's log echo) that are ad lines, without their level tag.
std::vector<std::string> AdLogLines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tag = line.find("] ");
        if (tag == std::string::npos) continue;
        const std::string text = line.substr(tag + 2);
        if (text.starts_with("Handle") || text == "No fill.") out.push_back(text);
    }
    return out;
}

void PrintTo(const AdsSceneMode& c, std::ostream* os) { *os << c.name; }

class AdsScenesTest : public ::testing::TestWithParam<AdsSceneMode> {
protected:
    RunResult Run(const char* scene, const std::string& script) {
        WriteFile(temp.path() / "script.txt", script);
        return RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --scene " + scene + " --script '" +
                           (temp.path() / "script.txt").string() + "' " + GetParam().options,
                       temp.path());
    }
    TempFolder temp;
};

TEST_P(AdsScenesTest, TitleBannerAppearsOnceLoaded) {
    const AdsSceneMode& c = GetParam();
    RunResult r = Run("TitleScene", "wait 0.5\nexpect-banner 0\nwait " + std::to_string(c.loadSeconds + 0.5) +
                                        "\nexpect-banner " + std::to_string(c.banners) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(AdLogLines(r.output), c.banner) << r.output;
}

// The panel reads its slot when the scene starts, before any load reports,
// so it shows the slot's preset in every mode; the load is logged all the same.
TEST_P(AdsScenesTest, EndingNativePanelShowsItsSlotAndTheLoadIsLogged) {
    const AdsSceneMode& c = GetParam();
    RunResult r = Run("EndingScene", "wait " + std::to_string(c.loadSeconds + 0.5) +
                                         "\nexpect NativeAd:AdMobNativeAdObject.gameObject.activeSelf == true\n"
                                         "expect AdHeadline:Text.text contains \"遊んでみませんか\"\n"
                                         "expect AdMark:Text.text == \"\"\n"
                                         "expect NativeAdLoader:AdMobNativeAdLoader.NativeAds.0.IsLoaded == " +
                                         std::string(c.native == NATIVE_LOADED ? "true" : "false") + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(AdLogLines(r.output), c.native) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsScenesTest,
                         ::testing::Values(AdsSceneMode{"fill", "--ads fill", 1.0, 1, LOADED, NATIVE_LOADED},
                                           AdsSceneMode{"fail", "--ads fail", 1.0, 0, FAILED, NATIVE_FAILED},
                                           AdsSceneMode{"slow", "--ads slow", 8.0, 1, LOADED, NATIVE_LOADED},
                                           AdsSceneMode{"noreward", "--ads noreward", 1.0, 1, LOADED, NATIVE_LOADED},
                                           AdsSceneMode{"silent", "--ads silent", 10.0, 0, {}, {}},
                                           AdsSceneMode{"fill_free", "--ads fill --ads-reporting free", 1.5, 1, LOADED,
                                                        NATIVE_LOADED}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kagi::test
