/*
 * Takes an interstitial through one load and one show, with life_ deciding whether each step may
 * start. Show only queues Present on the main loop; Present claims the ad and hands the screen a
 * set of callbacks that raise this object's events.
 */
#include "sdk/ads/InterstitialAd.h"

#include "engine/log/Log.h"
#include "sdk/ads/AdLoadReport.h"
#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    return std::make_shared<InterstitialAd>(Key{}, std::move(unitId));
}

void InterstitialAd::Load(const AdRequest& request) {
    (void)request;
    if (!life_.BeginLoad()) return;
    ReportLoadAfterLatency(shared_from_this(), life_, AdFormat::Interstitial, unitId_);
}

void InterstitialAd::Show() {
    AdRuntime::Get().OnMainLoop([self = shared_from_this()] { self->Present(); });
}

void InterstitialAd::Present() {
    AdError why;
    bool destroyed = false;
    if (!life_.TakeForShow(why, destroyed)) {
        // A destroyed ad is dropped silently; other refusals are logged with their reason.
        if (!destroyed) Log::Warning("AdSdk: interstitial for " + unitId_ + " not shown: " + why.message);
        return;
    }
    auto self = shared_from_this();
    FullScreenShow show;
    show.format = AdFormat::Interstitial;
    show.unitId = unitId_;
    // Holding self keeps the ad alive as long as the callback exists. Destruction is checked when
    // the callback runs, so destroying the ad mid-show silences its later events.
    show.opened = [self] {
        if (!self->IsDestroyed()) self->Opening.Raise();
    };
    show.closed = [self] {
        if (!self->IsDestroyed()) self->Closed.Raise();
    };
    show.failedToShow = [self](const AdError& error) {
        Log::Warning("AdSdk: interstitial for " + self->unitId_ + " not shown: " + error.message);
    };
    AdRuntime::Get().Screen().Show(std::move(show));
}

}  // namespace kagi::sdk
