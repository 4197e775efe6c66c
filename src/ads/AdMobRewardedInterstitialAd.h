#pragma once
// The rewarded interstitial of the game, on the scene object
// "RewardedInterstitialAd": asks the SDK to load one for its unit at every
// LoadAd, holds the ad of the latest successful load, shows it with a
// reward callback, and writes a log line for each SDK event. Nothing in the
// game uses it yet.
//
// Threads: the SDK reports on its own thread, and the callbacks are called
// at once on that thread; the held ad and the callbacks are read and written
// under the component's lock.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdMobUnitId.h"
#include "ads/ReportGuard.h"
#include "core/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "sdk/ads/RewardedInterstitialAd.h"

namespace kagi {

class AdMobRewardedInterstitialAd : public Component, public AdMobUnitSelection {
public:
    /// Receives whether the ad loaded and, when not, the SDK's error text.
    using LoadedAction = std::function<void(bool loaded, const std::optional<std::string>& error)>;

    std::shared_ptr<sdk::RewardedInterstitialAd> rewardedInterstitialAd;  ///< latest loaded ad; none after a failure
    LoadedAction onLoaded;                                                ///< callback of the latest LoadAd
    Action onEarnedReward;                                                ///< callback of the latest Show

    /// Logs "DEBUG:LoadAd" + UnitId, asks the SDK for an ad (reporting to
    /// AdLoadCallback) and stores `onLoaded`.
    void LoadAd(LoadedAction onLoaded);
    /// With an ad held: shows it (UserEarnedRewardCallback as reward
    /// callback) and stores `onFinish`. Without one: nothing.
    void Show(Action onFinish);

    /// The SDK's load completion: the ad and "", or null and the error text.
    void AdLoadCallback(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad, const std::string& error);
    /// The SDK's reward callback: calls onEarnedReward; the reward is not looked at.
    void UserEarnedRewardCallback(const sdk::Reward& reward);

    static void Describe(TypeBuilder<AdMobRewardedInterstitialAd>& t);

private:
    ReportGuard guard_;
};

}  // namespace kagi
