/*
 * Drives one interstitial at a time through guard_, which both the main loop and the SDK's report
 * thread go through. Load replaces the held ad and its callback, the handlers read that callback
 * back when the SDK reports, and Show acts only on an ad that is ready. Calling Show too early is
 * harmless and is not remembered for later.
 */
#include "ads/AdMobInterstitialAd.h"

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"

namespace kagi {

void AdMobInterstitialAd::Describe(TypeBuilder<AdMobInterstitialAd>& t) {
    DescribeUnitSelection(t);
    t.Property("IsLoaded", [](AdMobInterstitialAd& c) {
        auto ad = c.guard_.Read(c.interstitial);
        return ad && ad->IsLoaded();
    });
}

void AdMobInterstitialAd::Load(LoadedAction onFinish) {
    // The local pointer keeps subscription and loading on this ad, even if another Load replaces
    // the held one meanwhile.
    auto ad = sdk::InterstitialAd::Create(UnitId());
    guard_.Write(interstitial, ad);
    ad->Loaded += WeakHandler(*this, &AdMobInterstitialAd::HandleAdLoaded);
    ad->FailedToLoad += WeakHandler(*this, &AdMobInterstitialAd::HandleFailedToReceiveAd);
    ad->Opening += WeakHandler(*this, &AdMobInterstitialAd::HandleAdOpened);
    ad->Closed += WeakHandler(*this, &AdMobInterstitialAd::HandleAdClosed);
    ad->Load(sdk::AdRequest{});
    guard_.Write(onLoaded, std::move(onFinish));
}

void AdMobInterstitialAd::Show() {
    auto ad = guard_.Read(interstitial);
    // The local copy keeps the ad alive between the check and the call.
    if (ad && ad->IsLoaded()) ad->Show();
}

void AdMobInterstitialAd::OnDestroy() {
    if (auto ad = guard_.Read(interstitial)) ad->Destroy();
}

void AdMobInterstitialAd::HandleAdLoaded() {
    Log::Info("HandleAdLoaded event received");
    if (auto callback = guard_.Read(onLoaded)) callback(true, std::nullopt);
}

void AdMobInterstitialAd::HandleFailedToReceiveAd(const sdk::AdError& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
    if (auto callback = guard_.Read(onLoaded)) callback(false, error);
}

void AdMobInterstitialAd::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdMobInterstitialAd::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
    if (auto ad = guard_.Read(interstitial)) ad->Destroy();
}

}  // namespace kagi
