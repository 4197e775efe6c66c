/*
 * Translates between mode words and AdsMode values by scanning one shared table in both
 * directions, so the two functions cannot disagree about a word.
 */
#include "sdk/ads/AdsMode.h"

#include <array>
#include <utility>

namespace kagi::sdk {
namespace {

constexpr std::array<std::pair<std::string_view, AdsMode>, 5> MODE_NAMES{{
    {"fill", AdsMode::Fill},
    {"fail", AdsMode::Fail},
    {"slow", AdsMode::Slow},
    {"noreward", AdsMode::NoReward},
    {"silent", AdsMode::Silent},
}};

}  // namespace

bool ParseAdsMode(std::string_view text, AdsMode& out) {
    for (const auto& [name, mode] : MODE_NAMES) {
        // The match is exact, so "Fill" or an abbreviation is rejected.
        if (name != text) continue;
        out = mode;
        return true;
    }
    return false;
}

std::string_view AdsModeName(AdsMode mode) {
    for (const auto& [name, value] : MODE_NAMES) {
        if (value == mode) return name;
    }
    return "fill";
}

}  // namespace kagi::sdk
