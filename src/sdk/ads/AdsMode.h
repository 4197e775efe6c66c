#pragma once
// How the advertising stand-in behaves in this run: every ad unit, test or
// live, is served by the stand-in, and the mode decides what its loads and
// rewarded ads do.

#include "engine/scene/Enum.h"

namespace kagi::sdk {

enum class AdsMode {
    Fill,      ///< loads succeed after LOAD_SECONDS (the default)
    Fail,      ///< loads fail after LOAD_SECONDS with "No fill."
    Slow,      ///< loads succeed after SLOW_LOAD_SECONDS
    NoReward,  ///< loads succeed; rewarded ads close by themselves before the reward
    Silent,    ///< loads never report back (a network that swallows the request)
};

}  // namespace kagi::sdk

// Read with EnumFromWord ("fill", "fail", "slow", "noreward", "silent", any case).
KAGI_ENUM_NAMES(kagi::sdk::AdsMode, Fill, Fail, Slow, NoReward, Silent)
