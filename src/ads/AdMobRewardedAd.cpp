/*
 * Turns the SDK's rewarded ad events into two sets of callbacks: LoadAd's single result callback
 * and ShowAd's reward and closing callbacks. Both calls store state through guard_, and each
 * handler copies the callback it needs out before running it. Callbacks are not cleared after use,
 * so a later event of the same kind runs the stored one again until a new call replaces it.
 */
#include "ads/AdMobRewardedAd.h"

#include <string>

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/text/NumberText.h"

namespace kagi {

void AdMobRewardedAd::Describe(TypeBuilder<AdMobRewardedAd>& t) {
    DescribeUnitSelection(t);
    // Tells only that LoadAd has created an ad; it is already true while the load is running or
    // after it failed.
    t.Property("HasAd", [](AdMobRewardedAd& c) { return c.guard_.Read(c.rewardedAd) != nullptr; });
}

void AdMobRewardedAd::LoadAd(LoadedAction onLoadedAction) {
    Log::Info("DEBUG:LoadAd" + UnitId());
    auto ad = sdk::RewardedAd::Create(UnitId());
    guard_.Write(rewardedAd, ad);
    ad->Loaded += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdLoaded);
    ad->FailedToLoad += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdFailedToLoad);
    ad->Opening += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdOpening);
    ad->FailedToShow += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdFailedToShow);
    ad->UserEarnedReward += WeakHandler(*this, &AdMobRewardedAd::HandleUserEarnedReward);
    ad->Closed += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdClosed);
    ad->Load(sdk::AdRequest{});
    guard_.Write(onLoaded, std::move(onLoadedAction));
}

void AdMobRewardedAd::ShowAd(Action onEarnedRewardAction, Action onAdClosedAction) {
    Log::Info("DEBUG:ShowAd" + UnitId());
    // Both callbacks are stored before Show, so events raised as soon as the ad appears reach this
    // call's callbacks and not those of the previous one.
    guard_.Write(onEarnedReward, std::move(onEarnedRewardAction));
    guard_.Write(onAdClosed, std::move(onAdClosedAction));
    if (auto ad = guard_.Read(rewardedAd)) ad->Show();
}

void AdMobRewardedAd::HandleRewardedAdLoaded() {
    Log::Info("DEBUG:HandleRewardedAdLoaded event received");
    if (auto callback = guard_.Read(onLoaded)) callback(true, std::nullopt);
}

void AdMobRewardedAd::HandleRewardedAdFailedToLoad(const sdk::AdError& error) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
    if (auto callback = guard_.Read(onLoaded)) callback(false, error);
}

void AdMobRewardedAd::HandleRewardedAdOpening() { Log::Info("DEBUG:HandleRewardedAdOpening event received"); }

void AdMobRewardedAd::HandleRewardedAdFailedToShow(const sdk::AdError& error) {
    Log::Info("DEBUG:HandleRewardedAdFailedToShow event received with message: " + error.message);
    // Failing to show shares onAdClosed with a normal close, so the caller needs one clean-up
    // path. For example, a failed show runs onAdClosed alone, while a watched ad runs
    // onEarnedReward and then onAdClosed.
    if (auto callback = guard_.Read(onAdClosed)) callback();
}

void AdMobRewardedAd::HandleUserEarnedReward(const sdk::Reward& reward) {
    Log::Info("DEBUG:HandleRewardedAdRewarded event received for " + NumberText::Format(reward.amount) + " " +
              reward.type);
    if (auto callback = guard_.Read(onEarnedReward)) callback();
}

void AdMobRewardedAd::HandleRewardedAdClosed() {
    Log::Info("DEBUG:HandleRewardedAdClosed event received");
    if (auto callback = guard_.Read(onAdClosed)) callback();
}

}  // namespace kagi
