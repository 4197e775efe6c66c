#pragma once
// What the SDK draws and how: the SDK decides when a full-screen panel or a
// banner appears, counts down and closes; a presenter turns that into
// objects on screen. Every call comes from the main loop. Without a
// presenter the SDK still runs its ads, unseen.

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdSize.h"

namespace kagi::sdk {

/// The house advertisement every stand-in ad shows (a resource path).
inline constexpr const char* HOUSE_AD_PICTURE = "Sprites/Ads/house_ad";
/// Its banner-shaped variant.
inline constexpr const char* HOUSE_AD_BANNER = "Sprites/Ads/house_ad_banner";
/// Its square icon (native ads).
inline constexpr const char* HOUSE_AD_ICON = "Sprites/Ads/house_ad_icon";

/// What a full-screen panel shows at a moment.
struct AdPanelState {
    bool rewarded = false;      ///< a rewarded format (shows the countdown line)
    int secondsLeft = 0;        ///< whole seconds until the reward; 0 once earned or for interstitials
    bool rewardEarned = false;  ///< the reward has been granted
    bool closable = false;      ///< the close button is shown

    friend bool operator==(const AdPanelState&, const AdPanelState&) = default;
};

/// A full-screen panel on screen.
class AdPanelView {
public:
    virtual ~AdPanelView() = default;
    /// Shows `state` (countdown, reward line, close button).
    virtual void Show(const AdPanelState& state) = 0;
    /// Removes the panel from the screen.
    virtual void Close() = 0;
    /// False once the panel's objects are gone without Close (e.g. destroyed by the game).
    virtual bool Alive() const = 0;
};

/// A banner on screen.
class AdBannerView {
public:
    virtual ~AdBannerView() = default;
    /// Shows or hides the banner.
    virtual void SetVisible(bool visible) = 0;
    /// Removes the banner from the screen.
    virtual void Close() = 0;
};

/// What a full-screen panel is opened for.
struct AdPanelContent {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string picture = HOUSE_AD_PICTURE;  ///< resource path of the advertisement picture
};

/// What a banner is opened for.
struct AdBannerContent {
    std::string unitId;
    AdSize size;  ///< canvas units of the reference screen
    AdPosition position = AdPosition::Bottom;
    std::string picture = HOUSE_AD_BANNER;  ///< resource path of the banner picture
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// A full-screen ad of `content` is loading and will fill: gets ready
    /// what its panel's first frame draws (its picture), so that it opens
    /// without a hitch. Main loop; nothing by default.
    virtual void Prepare(const AdPanelContent& content) { (void)content; }
    /// Opens a full-screen panel that blocks touches to everything beneath;
    /// `onCloseClicked` runs (main loop) when its close button is pressed.
    virtual std::unique_ptr<AdPanelView> OpenPanel(const AdPanelContent& content, const AdPanelState& state,
                                                   std::function<void()> onCloseClicked) = 0;
    /// Opens a banner, visible; `onClicked` runs (main loop) when it is pressed.
    virtual std::unique_ptr<AdBannerView> OpenBanner(const AdBannerContent& content,
                                                     std::function<void()> onClicked) = 0;
};

}  // namespace kagi::sdk
