#pragma once
// Draws the SDK's ads with the engine's UI in one world. A full-screen ad is
// its own canvas above everything (PANEL_SORTING_ORDER): a nearly opaque
// backdrop that takes every touch, the house advertisement picture (fitted
// between the margins, never larger than one texel per canvas unit, the
// scale its copy decoded ahead is made at), the "広告" mark, the reward
// countdown and the "閉じる" button. A banner is a
// canvas just below it with the banner picture and the mark. Both survive
// scene loads until the SDK takes them down.

#include <functional>
#include <memory>

#include "sdk/ads/AdPresenter.h"

namespace kagi {
class World;
}

namespace kagi::sdk {

class UiAdPresenter : public AdPresenter {
public:
    static constexpr int PANEL_SORTING_ORDER = 5000;   ///< above the game's fades and popups
    static constexpr int BANNER_SORTING_ORDER = 4000;  ///< above the game, below full-screen ads
    static constexpr const char* PANEL_NAME = "AdPanel";
    static constexpr const char* BANNER_NAME = "AdBanner";
    static constexpr const char* AD_MARK = "広告";
    static constexpr const char* CLOSE_LABEL = "閉じる";
    static constexpr const char* REWARD_EARNED_TEXT = "報酬を獲得しました";

    /// Draws in `world`, which must outlive the views this presenter opens
    /// or reset the SDK's presenter before it goes.
    explicit UiAdPresenter(World& world) : world_(world) {}

    /// Decodes the panel's picture ahead and makes its texture before the
    /// panel opens (PicturePrefetch::When::Made).
    void Prepare(const AdPanelContent& content) override;
    std::unique_ptr<AdPanelView> OpenPanel(const AdPanelContent& content, const AdPanelState& state,
                                           std::function<void()> onCloseClicked) override;
    std::unique_ptr<AdBannerView> OpenBanner(const AdBannerContent& content, std::function<void()> onClicked) override;

    /// The countdown line for `secondsLeft` ("報酬獲得まで あと 5 秒").
    static std::string CountdownText(int secondsLeft);

private:
    World& world_;
};

}  // namespace kagi::sdk
