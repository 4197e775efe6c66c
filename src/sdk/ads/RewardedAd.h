#pragma once
// A rewarded video ad for one ad unit: load it, then show it once; the
// player watches a countdown and earns the reward before closing it.
//
// Every event is raised on the SDK's report thread. Load, Show and Destroy
// may be called from any thread, that one included: Show hands its screen
// work to the main loop. A load keeps the ad alive until it reports, even if
// the caller lets go of it.

#include <memory>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdLifecycle.h"
#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
    struct Key {};

public:
    AdEvent<> Loaded;
    AdEvent<AdError> FailedToLoad;
    AdEvent<> Opening;
    AdEvent<AdError> FailedToShow;  ///< shown before it loaded, shown twice, or another ad is on screen
    AdEvent<Reward> UserEarnedReward;
    AdEvent<> Closed;

    /// A new, unloaded ad for `unitId`.
    static std::shared_ptr<RewardedAd> Create(std::string unitId);
    RewardedAd(Key, std::string unitId) : unitId_(std::move(unitId)) {}

    /// Requests an ad; Loaded or FailedToLoad follows after the load's latency.
    void Load(const AdRequest& request);
    /// True while loaded and not yet shown.
    bool IsLoaded() const { return life_.IsLoaded(); }
    /// Shows the ad (next frame); FailedToShow when it cannot be shown.
    void Show();
    /// Drops the ad: no event is raised for it from now on.
    void Destroy() { life_.Destroy(); }
    /// True once destroyed.
    bool IsDestroyed() const { return life_.IsDestroyed(); }
    /// The ad unit it was created for.
    const std::string& UnitId() const { return unitId_; }

private:
    void Present();
    void ReportShowFailure(const AdError& error);

    const std::string unitId_;
    AdLifecycle life_;
};

}  // namespace kagi::sdk
