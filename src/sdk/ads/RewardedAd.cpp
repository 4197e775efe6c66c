/*
 * Drives one rewarded ad from load to close. A load reports back after its latency; a show hops to
 * the main loop, takes the loaded ad and hands the screen a set of callbacks. Those callbacks hold
 * a shared pointer, so the ad outlives its owner while one is pending, and they check for
 * destruction just before raising an event.
 */
#include "sdk/ads/RewardedAd.h"

#include "sdk/ads/AdLoadReport.h"
#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    return std::make_shared<RewardedAd>(Key{}, std::move(unitId));
}

void RewardedAd::Load(const AdRequest& request) {
    (void)request;
    if (!life_.BeginLoad()) return;
    ReportLoadAfterLatency(shared_from_this(), life_, AdFormat::Rewarded, unitId_);
}

void RewardedAd::Show() {
    AdRuntime::Get().OnMainLoop([self = shared_from_this()] { self->Present(); });
}

void RewardedAd::ReportShowFailure(const AdError& error) {
    AdRuntime::Get().Report(0.0, [self = shared_from_this(), error] {
        if (!self->IsDestroyed()) self->FailedToShow.Raise(error);
    });
}

void RewardedAd::Present() {
    AdError why;
    bool destroyed = false;
    if (!life_.TakeForShow(why, destroyed)) {
        // A destroyed ad stays silent; otherwise the failure goes out through the runtime's report
        // queue rather than straight from the main loop.
        if (!destroyed) ReportShowFailure(why);
        return;
    }
    auto self = shared_from_this();
    FullScreenShow show;
    show.format = AdFormat::Rewarded;
    show.unitId = unitId_;
    show.withholdReward = AdRuntime::Get().Mode() == AdsMode::NoReward;
    show.opened = [self] {
        if (!self->IsDestroyed()) self->Opening.Raise();
    };
    show.rewardEarned = [self](const Reward& reward) {
        if (!self->IsDestroyed()) self->UserEarnedReward.Raise(reward);
    };
    show.closed = [self] {
        if (!self->IsDestroyed()) self->Closed.Raise();
    };
    show.failedToShow = [self](const AdError& error) {
        if (!self->IsDestroyed()) self->FailedToShow.Raise(error);
    };
    AdRuntime::Get().Screen().Show(std::move(show));
}

}  // namespace kagi::sdk
