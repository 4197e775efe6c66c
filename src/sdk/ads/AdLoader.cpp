/*
 * Plans each native ad request at once and raises its outcome later from the report thread.
 */
#include "sdk/ads/AdLoader.h"

#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {

std::shared_ptr<AdLoader> AdLoader::Create(std::string unitId, NativeAdKind kind) {
    return std::make_shared<AdLoader>(Key{}, std::move(unitId), kind);
}

void AdLoader::Load(const AdRequest& request) {
    (void)request;
    AdRuntime& runtime = AdRuntime::Get();
    const AdRuntime::LoadPlan plan = runtime.PlanLoad();
    // The captured `self` keeps the loader alive while the report is pending, even if the caller
    // lets go.
    runtime.ReportLoad(plan, [self = shared_from_this(), plan] {
        if (plan.fills) {
            self->NativeAdLoaded.Raise(NativeAd::HouseAd());
        } else {
            self->FailedToLoad.Raise(plan.error);
        }
    });
}

}  // namespace kagi::sdk
