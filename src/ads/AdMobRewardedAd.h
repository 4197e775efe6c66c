#pragma once
// The rewarded video of the game, on the scene object "RewardedAd": loads a
// new SDK rewarded ad for its unit at every LoadAd, shows it at ShowAd, and
// passes the SDK's events on to the latest callbacks, writing a log line for
// each event.
//
// Threads: the SDK reports on its own thread, and the handlers call the
// stored callbacks at once on that thread; callers move scene work to the
// main loop themselves. LoadAd and ShowAd may be called from any thread (a
// load callback, say): the held ad and the callbacks are read and written
// under the component's lock, and the callbacks are called outside it.

#include <functional>
#include <memory>
#include <optional>

#include "ads/AdMobUnitId.h"
#include "ads/ReportGuard.h"
#include "core/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "sdk/ads/RewardedAd.h"

namespace kagi {

class AdMobRewardedAd : public Component, public AdMobUnitSelection {
public:
    /// Receives whether the ad loaded and, when not, the SDK's error.
    using LoadedAction = std::function<void(bool loaded, const std::optional<sdk::AdError>& error)>;

    std::shared_ptr<sdk::RewardedAd> rewardedAd;  ///< the ad of the latest LoadAd; none before
    LoadedAction onLoaded;                        ///< callback of the latest LoadAd
    Action onEarnedReward;                        ///< callback of the latest ShowAd
    Action onAdClosed;                            ///< second callback of the latest ShowAd (see ShowAd)

    /// Logs "DEBUG:LoadAd" + UnitId, creates and subscribes a new SDK ad
    /// (an earlier one stays subscribed), loads it and stores `onLoaded`.
    void LoadAd(LoadedAction onLoaded);
    /// Logs "DEBUG:ShowAd" + UnitId, stores the callbacks and shows the
    /// latest ad. `onEarnedReward` runs on the reward only; `onAdClosed`, if
    /// given, runs when the ad has gone (closed, or failed to show), after
    /// the reward when there was one, so a caller can clean up without one.
    void ShowAd(Action onEarnedReward, Action onAdClosed = nullptr);

    static void Describe(TypeBuilder<AdMobRewardedAd>& t);

private:
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const sdk::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const sdk::AdError& error);
    void HandleUserEarnedReward(const sdk::Reward& reward);
    void HandleRewardedAdClosed();

    ReportGuard guard_;
};

}  // namespace kagi
