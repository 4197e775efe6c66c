#include "ads/AdMobRewardedAd.h"

#include <charconv>
#include <string>

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"

namespace kagi {
namespace {

// Shortest text that reads back as `value` ("1", "0.5", "10").
std::string FormatAmount(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

}  // namespace

void AdMobRewardedAd::Describe(TypeBuilder<AdMobRewardedAd>& t) {
    DescribeUnitSelection(t);
    t.Property("HasAd", [](AdMobRewardedAd& c) { return c.rewardedAd != nullptr; });
}

void AdMobRewardedAd::LoadAd(LoadedAction onLoadedAction) {
    Log::Info("DEBUG:LoadAd" + UnitId());
    rewardedAd = sdk::RewardedAd::Create(UnitId());
    rewardedAd->Loaded += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdLoaded);
    rewardedAd->FailedToLoad += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdFailedToLoad);
    rewardedAd->Opening += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdOpening);
    rewardedAd->FailedToShow += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdFailedToShow);
    rewardedAd->UserEarnedReward += WeakHandler(*this, &AdMobRewardedAd::HandleUserEarnedReward);
    rewardedAd->Closed += WeakHandler(*this, &AdMobRewardedAd::HandleRewardedAdClosed);
    rewardedAd->Load(sdk::AdRequest{});
    onLoaded = std::move(onLoadedAction);
}

void AdMobRewardedAd::ShowAd(Action onEarnedRewardAction, Action onAdClosedAction) {
    Log::Info("DEBUG:ShowAd" + UnitId());
    onEarnedReward = std::move(onEarnedRewardAction);
    onAdClosed = std::move(onAdClosedAction);
    if (rewardedAd) rewardedAd->Show();
}

void AdMobRewardedAd::HandleRewardedAdLoaded() {
    Log::Info("DEBUG:HandleRewardedAdLoaded event received");
    if (onLoaded) onLoaded(true, std::nullopt);
}

void AdMobRewardedAd::HandleRewardedAdFailedToLoad(const sdk::AdError& error) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
    if (onLoaded) onLoaded(false, error);
}

void AdMobRewardedAd::HandleRewardedAdOpening() { Log::Info("DEBUG:HandleRewardedAdOpening event received"); }

void AdMobRewardedAd::HandleRewardedAdFailedToShow(const sdk::AdError& error) {
    Log::Info("DEBUG:HandleRewardedAdFailedToShow event received with message: " + error.message);
    if (onAdClosed) onAdClosed();
}

void AdMobRewardedAd::HandleUserEarnedReward(const sdk::Reward& reward) {
    Log::Info("DEBUG:HandleRewardedAdRewarded event received for " + FormatAmount(reward.amount) + " " + reward.type);
    if (onEarnedReward) onEarnedReward();
}

void AdMobRewardedAd::HandleRewardedAdClosed() {
    Log::Info("DEBUG:HandleRewardedAdClosed event received");
    if (onAdClosed) onAdClosed();
}

}  // namespace kagi
