/*
 * Creates the ad inside the static load, plans the outcome at once and delivers it later through
 * the completion; a show then runs on the main loop and gives the screen callbacks that raise the
 * events. One plan feeds the preparation, the ad's state and the completion, so the three agree on
 * whether the load fills. The screen callbacks keep the ad alive and do nothing once it is
 * destroyed.
 */
#include "sdk/ads/RewardedInterstitialAd.h"

#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {

void RewardedInterstitialAd::Load(std::string unitId, const AdRequest& request, LoadCompletion completion) {
    (void)request;
    auto ad = std::make_shared<RewardedInterstitialAd>(Key{}, std::move(unitId));
    ad->life_.BeginLoad();
    AdRuntime& runtime = AdRuntime::Get();
    const AdRuntime::LoadPlan plan = runtime.PlanLoad();
    runtime.PrepareShow(plan, AdFormat::RewardedInterstitial, ad->unitId_);
    runtime.ReportLoad(plan, [ad, plan, completion = std::move(completion)] {
        // The load is finished first, so the completion receives an ad whose state is already
        // settled and may call Show on it.
        ad->life_.FinishLoad(plan.fills);
        if (!completion) return;
        if (plan.fills) {
            completion(ad, "");
        } else {
            completion(nullptr, plan.error.message);
        }
    });
}

void RewardedInterstitialAd::Show(RewardCallback onReward) {
    AdRuntime::Get().OnMainLoop(
        [self = shared_from_this(), onReward = std::move(onReward)] { self->Present(onReward); });
}

void RewardedInterstitialAd::Present(RewardCallback onReward) {
    AdError why;
    bool destroyed = false;
    auto self = shared_from_this();
    if (!life_.TakeForShow(why, destroyed)) {
        if (destroyed) return;
        AdRuntime::Get().Report(0.0, [self, why] {
            if (!self->IsDestroyed()) self->FailedToPresent.Raise(why);
        });
        return;
    }
    FullScreenShow show;
    show.format = AdFormat::RewardedInterstitial;
    show.unitId = unitId_;
    show.withholdReward = AdRuntime::Get().Mode() == AdsMode::NoReward;
    show.opened = [self] {
        if (self->IsDestroyed()) return;
        self->Presented.Raise();
        self->Paid.Raise(AdValue{PAID_VALUE_MICROS, PAID_CURRENCY});
    };
    show.rewardEarned = [self, onReward](const Reward& reward) {
        // An empty reward callback is allowed; the reward is then dropped without a call.
        if (!self->IsDestroyed() && onReward) onReward(reward);
    };
    show.closed = [self] {
        if (!self->IsDestroyed()) self->Dismissed.Raise();
    };
    show.failedToShow = [self](const AdError& error) {
        if (!self->IsDestroyed()) self->FailedToPresent.Raise(error);
    };
    AdRuntime::Get().Screen().Show(std::move(show));
}

}  // namespace kagi::sdk
