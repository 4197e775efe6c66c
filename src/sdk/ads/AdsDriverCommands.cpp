/*
 * Script commands that steer the ad SDK and check what it shows. Each handler validates its
 * arguments, acts or looks through AdSdk, and returns an empty string on success or a text saying
 * what went wrong. InstallAdsDriverCommands registers the handlers under their command names.
 */
#include "sdk/ads/AdsDriverCommands.h"

#include <string>
#include <vector>

#include "engine/script/Driver.h"
#include "sdk/ads/AdSdk.h"

namespace kagi::sdk {
namespace {

using Args = std::vector<std::string>;

// These words are compared directly with the argument of expect-ad, so they must match the ones in
// its usage text.
std::string ShownKind() {
    const auto shown = AdSdk::Shown();
    if (!shown) return "none";
    switch (shown->format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded-interstitial";
        case AdFormat::Banner: return "banner";
        case AdFormat::Native: return "native";
    }
    return "none";
}

std::string SetModeCommand(const Args& args) {
    AdsMode mode{};
    if (args.size() != 1 || !EnumFromWord(args[0], mode)) return "usage: ads fill|fail|slow|noreward|silent";
    AdSdk::SetMode(mode);
    return "";
}

std::string SetReportingCommand(const Args& args) {
    AdReporting reporting{};
    if (args.size() != 1 || !EnumFromWord(args[0], reporting)) return "usage: ads-reporting frame|free";
    AdSdk::SetReporting(reporting);
    return "";
}

std::string CloseCommand(const Args& args) {
    if (!args.empty()) return "usage: ad-close";
    std::string why;
    return AdSdk::PressClose(why) ? "" : why;
}

std::string ExpectAdCommand(const Args& args) {
    if (args.size() != 1) return "usage: expect-ad none|interstitial|rewarded|rewarded-interstitial|closable";
    const std::string kind = ShownKind();
    // Tests the state, not the kind: a rewarded ad still counting down fails here, while an
    // interstitial passes at once.
    if (args[0] == "closable") {
        const auto shown = AdSdk::Shown();
        if (shown && shown->state.closable) return "";
        return shown ? "the " + kind + " ad cannot be closed yet" : "no ad is on screen";
    }
    // An unknown word is not rejected as such; it simply fails to match and ends up in the
    // message.
    return kind == args[0] ? "" : "the ad on screen is " + kind + ", not " + args[0];
}

std::string ExpectBannerCommand(const Args& args) {
    if (args.size() != 1) return "usage: expect-banner N";
    const std::string count = std::to_string(AdSdk::Banners().size());
    // Compared as text, so "2" matches two banners but "02" does not. Hidden banners count as
    // well, because hiding one leaves it in the list.
    return count == args[0] ? "" : count + " banners are on screen, not " + args[0];
}

}  // namespace

void InstallAdsDriverCommands(Driver& driver) {
    driver.AddCommand("ads", SetModeCommand);
    driver.AddCommand("ads-reporting", SetReportingCommand);
    driver.AddCommand("ad-close", CloseCommand);
    driver.AddCommand("expect-ad", ExpectAdCommand);
    driver.AddCommand("expect-banner", ExpectBannerCommand);
}

}  // namespace kagi::sdk
