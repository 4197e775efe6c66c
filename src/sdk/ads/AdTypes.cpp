/*
 * Maps each ad format to a fixed lowercase name; a value outside the enumeration falls past the
 * switch and yields "ad".
 */
#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::Native: return "native";
    }
    return "ad";
}

}  // namespace kagi::sdk
