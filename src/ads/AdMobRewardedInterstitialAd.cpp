/*
 * Loads through a static SDK call that delivers the finished ad, so the component holds nothing
 * new until AdLoadCallback runs. That callback stores or drops the ad and then reports to the
 * caller, and Show uses whatever is held at that time. Showing does not clear the held ad.
 */
#include "ads/AdMobRewardedInterstitialAd.h"

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"

namespace kagi {

void AdMobRewardedInterstitialAd::Describe(TypeBuilder<AdMobRewardedInterstitialAd>& t) {
    DescribeUnitSelection(t);
    t.Property("HasAd",
               [](AdMobRewardedInterstitialAd& c) { return c.guard_.Read(c.rewardedInterstitialAd) != nullptr; });
}

void AdMobRewardedInterstitialAd::LoadAd(LoadedAction onLoadedAction) {
    Log::Info("DEBUG:LoadAd" + UnitId());
    sdk::RewardedInterstitialAd::Load(UnitId(), sdk::AdRequest{},
                                      WeakHandler(*this, &AdMobRewardedInterstitialAd::AdLoadCallback));
    guard_.Write(onLoaded, std::move(onLoadedAction));
}

void AdMobRewardedInterstitialAd::Show(Action onFinish) {
    auto ad = guard_.Read(rewardedInterstitialAd);
    // Returning here leaves the previous onEarnedReward in place; the new callback is discarded
    // and never runs.
    if (!ad) return;
    ad->Show(WeakHandler(*this, &AdMobRewardedInterstitialAd::UserEarnedRewardCallback));
    guard_.Write(onEarnedReward, std::move(onFinish));
}

void AdMobRewardedInterstitialAd::AdLoadCallback(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad,
                                                 const std::string& error) {
    const LoadedAction callback = guard_.Read(onLoaded);
    if (!ad) {
        // A failed load also drops an ad held from an earlier success: after one good load and one
        // failed one, HasAd is false and Show does nothing.
        guard_.Write(rewardedInterstitialAd, nullptr);
        if (callback) callback(false, error);
        Log::Info("DEBUG:" + error);
        return;
    }
    // Stored before the callback runs, so a callback that calls Show at once finds this ad.
    guard_.Write(rewardedInterstitialAd, ad);
    // These handlers capture nothing, so they stay valid even if the ad outlives the component.
    ad->FailedToPresent += [](const sdk::AdError&) { Log::Info("Rewarded interstitial ad has failed to present."); };
    ad->Presented += [] { Log::Info("Rewarded interstitial ad has presented."); };
    ad->Dismissed += [] { Log::Info("Rewarded interstitial ad has dismissed presentation."); };
    ad->Paid += [](const sdk::AdValue&) { Log::Info("Rewarded interstitial ad has received a paid event."); };
    if (callback) callback(true, std::nullopt);
}

void AdMobRewardedInterstitialAd::UserEarnedRewardCallback(const sdk::Reward& reward) {
    (void)reward;
    if (auto callback = guard_.Read(onEarnedReward)) callback();
}

}  // namespace kagi
