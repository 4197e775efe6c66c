/*
 * Keeps the load-and-show state of one ad behind a mutex, with destruction as a separate flag that
 * outranks the phase. BeginLoad, FinishLoad and TakeForShow each check and change the state under
 * one lock, so two threads cannot both take the same loaded ad.
 */
#include "sdk/ads/AdLifecycle.h"

namespace kagi::sdk {

bool AdLifecycle::BeginLoad() {
    std::lock_guard lock(mutex_);
    if (destroyed_) return false;
    phase_ = Phase::Loading;
    return true;
}

bool AdLifecycle::FinishLoad(bool filled) {
    std::lock_guard lock(mutex_);
    if (destroyed_) return false;
    phase_ = filled ? Phase::Loaded : Phase::Failed;
    return true;
}

// `why` stays untouched for a destroyed ad, so callers must look at `destroyed` before reading it.
bool AdLifecycle::TakeForShow(AdError& why, bool& destroyed) {
    std::lock_guard lock(mutex_);
    destroyed = destroyed_;
    if (destroyed_) return false;
    if (phase_ == Phase::Loaded) {
        phase_ = Phase::Shown;
        return true;
    }
    if (phase_ == Phase::Shown) {
        why = {AdError::ERROR_ALREADY_SHOWING, "The ad has already been shown."};
    } else {
        why = {AdError::ERROR_NOT_READY, "The ad is not ready to be shown."};
    }
    return false;
}

bool AdLifecycle::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return !destroyed_ && phase_ == Phase::Loaded;
}

void AdLifecycle::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

bool AdLifecycle::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

AdLifecycle::Phase AdLifecycle::CurrentPhase() const {
    std::lock_guard lock(mutex_);
    return phase_;
}

}  // namespace kagi::sdk
