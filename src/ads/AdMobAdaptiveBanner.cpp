/*
 * Keeps at most one SDK banner alive for the component. Start makes the first request through the
 * same path a later RequestBanner call takes, and OnDestroy takes down whatever that path last
 * created. The event handlers feed nothing back into the component, so a failed load is logged and
 * not retried here.
 */
#include "ads/AdMobAdaptiveBanner.h"

#include "ads/WeakHandler.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"

namespace kagi {

void AdMobAdaptiveBanner::Describe(TypeBuilder<AdMobAdaptiveBanner>& t) {
    DescribeUnitSelection(t);
    t.Field("AdPosition", &AdMobAdaptiveBanner::AdPosition);
    t.Method("RequestBanner", &AdMobAdaptiveBanner::RequestBanner);
}

void AdMobAdaptiveBanner::Start() { RequestBanner(); }

void AdMobAdaptiveBanner::OnDestroy() {
    if (bannerView) bannerView->Destroy();
}

void AdMobAdaptiveBanner::RequestBanner() {
    // The old banner must go before bannerView is overwritten below, since OnDestroy reaches only
    // the banner held there.
    if (bannerView) bannerView->Destroy();
    const sdk::AdSize size = sdk::AdSize::CurrentOrientationAnchoredAdaptive(sdk::AdSize::FULL_WIDTH);
    bannerView = sdk::BannerView::Create(UnitId(), size, AdPosition);
    // Handlers are attached before Load, so a report that arrives early in the load still finds
    // them.
    bannerView->Loaded += WeakHandler(*this, &AdMobAdaptiveBanner::HandleAdLoaded);
    bannerView->FailedToLoad += WeakHandler(*this, &AdMobAdaptiveBanner::HandleAdFailedToLoad);
    bannerView->Opening += WeakHandler(*this, &AdMobAdaptiveBanner::HandleAdOpened);
    bannerView->Closed += WeakHandler(*this, &AdMobAdaptiveBanner::HandleAdClosed);
    bannerView->Load(sdk::AdRequest{});
}

void AdMobAdaptiveBanner::HandleAdLoaded() { Log::Info("HandleAdLoaded event received"); }

void AdMobAdaptiveBanner::HandleAdFailedToLoad(const sdk::AdError& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void AdMobAdaptiveBanner::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdMobAdaptiveBanner::HandleAdClosed() { Log::Info("HandleAdClosed event received"); }

void AdMobAdaptiveBanner::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }

}  // namespace kagi
