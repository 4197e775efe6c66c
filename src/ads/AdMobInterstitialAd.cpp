#include "ads/AdMobInterstitialAd.h"

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"

namespace kagi {

void AdMobInterstitialAd::Describe(TypeBuilder<AdMobInterstitialAd>& t) {
    DescribeUnitSelection(t);
    t.Property("IsLoaded", [](AdMobInterstitialAd& c) { return c.interstitial && c.interstitial->IsLoaded(); });
}

void AdMobInterstitialAd::Load(LoadedAction onFinish) {
    interstitial = sdk::InterstitialAd::Create(UnitId());
    interstitial->Loaded += WeakHandler(*this, &AdMobInterstitialAd::HandleAdLoaded);
    interstitial->FailedToLoad += WeakHandler(*this, &AdMobInterstitialAd::HandleFailedToReceiveAd);
    interstitial->Opening += WeakHandler(*this, &AdMobInterstitialAd::HandleAdOpened);
    interstitial->Closed += WeakHandler(*this, &AdMobInterstitialAd::HandleAdClosed);
    interstitial->Load(sdk::AdRequest{});
    onLoaded = std::move(onFinish);
}

void AdMobInterstitialAd::Show() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdMobInterstitialAd::OnDestroy() {
    if (interstitial) interstitial->Destroy();
}

void AdMobInterstitialAd::HandleAdLoaded() {
    Log::Info("HandleAdLoaded event received");
    if (onLoaded) onLoaded(true, std::nullopt);
}

void AdMobInterstitialAd::HandleFailedToReceiveAd(const sdk::AdError& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
    if (onLoaded) onLoaded(false, error);
}

void AdMobInterstitialAd::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdMobInterstitialAd::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
    if (interstitial) interstitial->Destroy();
}

}  // namespace kagi
