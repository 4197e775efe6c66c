#pragma once
// The state of one ad object, safe to read and change from any thread:
// new -> loading -> loaded -> shown, or -> failed; destroyed at any point,
// after which the ad's reports are dropped.

#include <mutex>

#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

class AdLifecycle {
public:
    enum class Phase { New, Loading, Loaded, Failed, Shown };

    /// Enters Loading; false when destroyed.
    bool BeginLoad();
    /// Ends a load (Loaded when `filled`, else Failed); false when destroyed
    /// (the report is then dropped).
    bool FinishLoad(bool filled);
    /// Takes a loaded ad for showing (Loaded -> Shown). False otherwise, with
    /// `why` set (not ready, already shown) unless the ad is destroyed.
    bool TakeForShow(AdError& why, bool& destroyed);
    /// True while loaded and not yet shown.
    bool IsLoaded() const;
    /// Marks the ad destroyed; nothing reports for it from then on.
    void Destroy();
    /// True once Destroy ran.
    bool IsDestroyed() const;
    /// The phase now (destruction aside).
    Phase CurrentPhase() const;

private:
    mutable std::mutex mutex_;
    Phase phase_ = Phase::New;
    bool destroyed_ = false;
};

}  // namespace kagi::sdk
