#pragma once
// A banner for one ad unit, of a size, at a position of the screen. Once
// loaded it is on screen (unless hidden) until destroyed; pressing it opens
// and closes the advertiser's page (the Opening and Closed events).
//
// Events are raised on the SDK's report thread; every operation may be
// called from any thread (screen work goes to the main loop). Letting go of
// the last reference takes the banner off the screen too.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdLifecycle.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

class BannerView : public std::enable_shared_from_this<BannerView> {
    struct Key {};

public:
    AdEvent<> Loaded;
    AdEvent<AdError> FailedToLoad;
    AdEvent<> Opening;
    AdEvent<> Closed;

    /// A new banner, not loaded and not on screen.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    BannerView(Key, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Requests a banner; once loaded it appears (unless hidden). Loaded or FailedToLoad follows.
    void Load(const AdRequest& request);
    /// Shows a hidden banner.
    void Show();
    /// Hides the banner (it stays loaded).
    void Hide();
    /// Takes the banner off the screen for good; no event is raised from now on.
    void Destroy();
    /// True once destroyed.
    bool IsDestroyed() const { return life_.IsDestroyed(); }
    /// True once a load succeeded, until destroyed.
    bool IsLoaded() const { return life_.CurrentPhase() == AdLifecycle::Phase::Loaded && !IsDestroyed(); }

    /// The unit, size and position it was created for.
    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    /// The id under which the screen lists it (AdSdk::Banners).
    std::uint64_t Id() const { return id_; }

private:
    void Present();
    void Clicked();

    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;
    const std::uint64_t id_;
    std::atomic<bool> hidden_{false};
    AdLifecycle life_;
};

}  // namespace kagi::sdk
