#pragma once
// A banner as wide as the screen: before its first frame it requests an
// adaptive banner for its unit at AdPosition (the bottom unless the scene
// data says otherwise), and it destroys the banner when it goes. The
// handlers only log; the banner stays as the SDK shows it.

#include <memory>

#include "ads/AdMobUnitId.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/BannerView.h"

namespace kagi {

class AdMobAdaptiveBanner : public Component, public AdMobUnitSelection {
public:
    std::shared_ptr<sdk::BannerView> bannerView;           ///< the banner of the latest request; none before
    sdk::AdPosition AdPosition = sdk::AdPosition::Bottom;  ///< where the banner sits (scene data)

    /// Destroys a held banner, then creates, subscribes and loads a new
    /// full-width adaptive one for UnitId at AdPosition.
    void RequestBanner();

    void Start() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<AdMobAdaptiveBanner>& t);

private:
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const sdk::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    /// Kept for the SDK's "left the application" report; nothing subscribes it.
    void HandleAdLeftApplication();
};

}  // namespace kagi
