#pragma once
// The interstitial of the game, on the scene object "InterstitialAd": loads
// a new SDK interstitial for its unit at every Load, shows it at Show only
// once it has loaded, destroys it once closed, and passes the load result
// on to the latest callback, writing a log line for each SDK event.
//
// Threads: the SDK reports on its own thread, and the handlers call the
// stored callback at once on that thread; the held ad and the callback are
// read and written under the component's lock.

#include <functional>
#include <memory>
#include <optional>

#include "ads/AdMobUnitId.h"
#include "ads/ReportGuard.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "sdk/ads/InterstitialAd.h"

namespace kagi {

class AdMobInterstitialAd : public Component, public AdMobUnitSelection {
public:
    /// Receives whether the ad loaded and, when not, the SDK's load-failure details.
    using LoadedAction = std::function<void(bool loaded, const std::optional<sdk::AdError>& error)>;

    std::shared_ptr<sdk::InterstitialAd> interstitial;  ///< the ad of the latest Load; none before
    LoadedAction onLoaded;                              ///< callback of the latest Load

    /// Creates and subscribes a new SDK interstitial (an earlier one is
    /// neither destroyed nor unsubscribed), loads it and stores `onFinish`.
    void Load(LoadedAction onFinish);
    /// Shows the held interstitial if the SDK reports it loaded; otherwise nothing.
    void Show();

    /// Destroys the held interstitial.
    void OnDestroy() override;

    static void Describe(TypeBuilder<AdMobInterstitialAd>& t);

private:
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const sdk::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();

    ReportGuard guard_;
};

}  // namespace kagi
