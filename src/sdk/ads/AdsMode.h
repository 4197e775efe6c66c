#pragma once
// How the advertising stand-in behaves in this run: every ad unit, test or
// live, is served by the stand-in, and the mode decides what its loads and
// rewarded ads do.

#include <string_view>

namespace kagi::sdk {

enum class AdsMode {
    Fill,      ///< loads succeed after LOAD_SECONDS (the default)
    Fail,      ///< loads fail after LOAD_SECONDS with "No fill."
    Slow,      ///< loads succeed after SLOW_LOAD_SECONDS
    NoReward,  ///< loads succeed; rewarded ads close by themselves before the reward
    Silent,    ///< loads never report back (a network that swallows the request)
};

/// Reads "fill", "fail", "slow", "noreward" or "silent" into `out`; false (out unchanged) for anything else.
bool ParseAdsMode(std::string_view text, AdsMode& out);
/// The word ParseAdsMode reads for `mode`.
std::string_view AdsModeName(AdsMode mode);

}  // namespace kagi::sdk
