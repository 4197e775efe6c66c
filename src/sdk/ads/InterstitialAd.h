#pragma once
// An interstitial ad for one ad unit: load it, ask whether it has loaded,
// show it once; the player closes it at once if they like.
//
// Events are raised on the SDK's report thread; Load, IsLoaded, Show and
// Destroy may be called from any thread (Show hands its screen work to the
// main loop). Showing an ad that has not loaded does nothing.

#include <memory>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdLifecycle.h"
#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
    struct Key {};

public:
    AdEvent<> Loaded;
    AdEvent<AdError> FailedToLoad;
    AdEvent<> Opening;
    AdEvent<> Closed;

    /// A new, unloaded ad for `unitId`.
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);
    InterstitialAd(Key, std::string unitId) : unitId_(std::move(unitId)) {}

    /// Requests an ad; Loaded or FailedToLoad follows after the load's latency.
    void Load(const AdRequest& request);
    /// True while loaded and not yet shown (false once destroyed).
    bool IsLoaded() const { return life_.IsLoaded(); }
    /// Shows the ad (next frame) if it has loaded; otherwise logs and does nothing.
    void Show();
    /// Releases the ad: no event is raised for it from now on.
    void Destroy() { life_.Destroy(); }
    /// True once destroyed.
    bool IsDestroyed() const { return life_.IsDestroyed(); }
    /// The ad unit it was created for.
    const std::string& UnitId() const { return unitId_; }

private:
    void Present();

    const std::string unitId_;
    AdLifecycle life_;
};

}  // namespace kagi::sdk
