#pragma once
// Plain values the advertising SDK hands to and receives from its callers:
// requests, errors, rewards, paid values, the initialisation status and the
// kinds of ad it serves.

#include <cstdint>
#include <string>

namespace kagi::sdk {

/// An ad request. The stand-in serves every request alike; callers build a
/// fresh default request for every load.
struct AdRequest {};

/// Why a load or a show failed.
struct AdError {
    int code = 0;         ///< one of the ERROR_ codes below
    std::string message;  ///< human-readable reason, e.g. "No fill."

    static constexpr int ERROR_INTERNAL = 0;
    static constexpr int ERROR_NO_FILL = 3;
    static constexpr int ERROR_NOT_READY = 4;
    static constexpr int ERROR_ALREADY_SHOWING = 5;
};

/// What a rewarded ad grants once watched.
struct Reward {
    std::string type;     ///< e.g. "Reward"
    double amount = 0.0;  ///< how much of `type`
};

/// Estimated earnings of one impression.
struct AdValue {
    std::int64_t valueMicros = 0;  ///< amount in millionths of `currencyCode`
    std::string currencyCode;      ///< ISO 4217, e.g. "JPY"
};

/// Handed to the completion of the SDK's initialisation.
struct InitializationStatus {
    bool ready = false;       ///< true once ads can be requested
    std::string description;  ///< e.g. "stand-in ready"
};

/// The kinds of ad the SDK serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, Native };

/// A readable name of a format ("rewarded interstitial").
const char* AdFormatName(AdFormat format);

}  // namespace kagi::sdk
