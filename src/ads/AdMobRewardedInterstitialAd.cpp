#include "ads/AdMobRewardedInterstitialAd.h"

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"

namespace kagi {

void AdMobRewardedInterstitialAd::Describe(TypeBuilder<AdMobRewardedInterstitialAd>& t) {
    DescribeUnitSelection(t);
    t.Property("HasAd", [](AdMobRewardedInterstitialAd& c) { return c.rewardedInterstitialAd != nullptr; });
}

void AdMobRewardedInterstitialAd::LoadAd(LoadedAction onLoadedAction) {
    Log::Info("DEBUG:LoadAd" + UnitId());
    sdk::RewardedInterstitialAd::Load(UnitId(), sdk::AdRequest{},
                                      WeakHandler(*this, &AdMobRewardedInterstitialAd::AdLoadCallback));
    onLoaded = std::move(onLoadedAction);
}

void AdMobRewardedInterstitialAd::Show(Action onFinish) {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->Show(WeakHandler(*this, &AdMobRewardedInterstitialAd::UserEarnedRewardCallback));
    onEarnedReward = std::move(onFinish);
}

void AdMobRewardedInterstitialAd::AdLoadCallback(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad,
                                                 const std::string& error) {
    if (!ad) {
        rewardedInterstitialAd = nullptr;
        if (onLoaded) onLoaded(false, error);
        Log::Info("DEBUG:" + error);
        return;
    }
    rewardedInterstitialAd = ad;
    ad->FailedToPresent += [](const sdk::AdError&) { Log::Info("Rewarded interstitial ad has failed to present."); };
    ad->Presented += [] { Log::Info("Rewarded interstitial ad has presented."); };
    ad->Dismissed += [] { Log::Info("Rewarded interstitial ad has dismissed presentation."); };
    ad->Paid += [](const sdk::AdValue&) { Log::Info("Rewarded interstitial ad has received a paid event."); };
    if (onLoaded) onLoaded(true, std::nullopt);
}

void AdMobRewardedInterstitialAd::UserEarnedRewardCallback(const sdk::Reward& reward) {
    (void)reward;
    if (onEarnedReward) onEarnedReward();
}

}  // namespace kagi
