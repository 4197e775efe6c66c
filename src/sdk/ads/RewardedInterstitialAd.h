#pragma once
// A rewarded interstitial ad: loaded through a static call whose completion
// receives the ad or an error text, then shown once with a reward callback.
//
// The completion, the events and the reward callback run on the SDK's
// report thread. Load and Show may be called from any thread (Show hands its
// screen work to the main loop).

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdLifecycle.h"
#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

class RewardedInterstitialAd : public std::enable_shared_from_this<RewardedInterstitialAd> {
    struct Key {};

public:
    /// Receives the loaded ad and "" on success, or null and the error text.
    using LoadCompletion = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const std::string&)>;
    using RewardCallback = std::function<void(const Reward&)>;

    AdEvent<AdError> FailedToPresent;  ///< shown twice, or another ad is on screen
    AdEvent<> Presented;
    AdEvent<> Dismissed;
    AdEvent<AdValue> Paid;  ///< raised once per impression, after Presented

    /// Requests an ad for `unitId`; `completion` follows after the load's latency.
    static void Load(std::string unitId, const AdRequest& request, LoadCompletion completion);
    RewardedInterstitialAd(Key, std::string unitId) : unitId_(std::move(unitId)) {}

    /// Shows the ad (next frame); `onReward` runs when the player has earned the reward.
    void Show(RewardCallback onReward);
    /// Drops the ad: nothing is reported for it from now on.
    void Destroy() { life_.Destroy(); }
    /// True once destroyed.
    bool IsDestroyed() const { return life_.IsDestroyed(); }
    /// The ad unit it was loaded for.
    const std::string& UnitId() const { return unitId_; }

    static constexpr std::int64_t PAID_VALUE_MICROS = 1000;  ///< the stand-in's fixed earnings per impression
    static constexpr const char* PAID_CURRENCY = "JPY";

private:
    void Present(RewardCallback onReward);

    const std::string unitId_;
    AdLifecycle life_;
};

}  // namespace kagi::sdk
