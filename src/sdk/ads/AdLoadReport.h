#pragma once
// The load of a full-screen ad: plans it under the current mode and, after
// the load's latency, raises the ad's Loaded or FailedToLoad from the SDK's
// worker thread. Shared by the ad kinds that load the same way.

#include <memory>

#include "sdk/ads/AdLifecycle.h"
#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {

/// Reports the outcome of a load begun on `life` (a member of `*ad`, which
/// the report keeps alive) through the ad's Loaded and FailedToLoad events;
/// a load that will fill has the screen prepare its panel meanwhile.
template <class Ad>
void ReportLoadAfterLatency(std::shared_ptr<Ad> ad, AdLifecycle& life, AdFormat format, const std::string& unitId) {
    AdRuntime& runtime = AdRuntime::Get();
    const AdRuntime::LoadPlan plan = runtime.PlanLoad();
    runtime.PrepareShow(plan, format, unitId);
    runtime.ReportLoad(plan, [self = std::move(ad), &life, plan] {
        if (!life.FinishLoad(plan.fills)) return;
        if (plan.fills) {
            self->Loaded.Raise();
        } else {
            self->FailedToLoad.Raise(plan.error);
        }
    });
}

}  // namespace kagi::sdk
