#pragma once
// Loads native ads for one ad unit. Events are raised on the SDK's report
// thread; Load may be called from any thread, and each call reports once.

#include <memory>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/NativeAd.h"

namespace kagi::sdk {

/// The kinds of native ad a loader asks for.
enum class NativeAdKind { Unified };

class AdLoader : public std::enable_shared_from_this<AdLoader> {
    struct Key {};

public:
    AdEvent<std::shared_ptr<NativeAd>> NativeAdLoaded;
    AdEvent<AdError> FailedToLoad;

    /// A loader for `unitId` asking for native ads of `kind`.
    static std::shared_ptr<AdLoader> Create(std::string unitId, NativeAdKind kind = NativeAdKind::Unified);
    AdLoader(Key, std::string unitId, NativeAdKind kind) : unitId_(std::move(unitId)), kind_(kind) {}

    /// Requests one ad; NativeAdLoaded or FailedToLoad follows after the load's latency.
    void Load(const AdRequest& request);
    /// The unit and kind it was built for.
    const std::string& UnitId() const { return unitId_; }
    NativeAdKind Kind() const { return kind_; }

private:
    const std::string unitId_;
    const NativeAdKind kind_;
};

}  // namespace kagi::sdk
