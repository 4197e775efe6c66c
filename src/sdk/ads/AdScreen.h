#pragma once
// The SDK's own screen work, main loop only: the one full-screen ad shown at
// a time (its countdown, reward and close) and the banners on screen. Every
// event it causes is handed to the report thread, never run here.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdPresenter.h"
#include "sdk/ads/AdTypes.h"

namespace kagi::sdk {

/// A request to show a full-screen ad, with the reports it makes (each run
/// on the report thread).
struct FullScreenShow {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    bool withholdReward = false;  ///< rewarded formats: close by itself before the reward
    std::function<void()> opened;
    std::function<void(const Reward&)> rewardEarned;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
};

/// What is on screen, for tests and the driver.
struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    AdPanelState state;
};

struct ShownBanner {
    std::uint64_t id = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool visible = true;
};

class AdScreen {
public:
    using Report = std::function<void(std::function<void()>)>;

    static constexpr double REWARD_SECONDS = 5.0;           ///< game seconds a rewarded ad plays before its reward
    static constexpr double NO_REWARD_CLOSE_SECONDS = 2.0;  ///< game seconds after which a withheld ad closes itself
    static constexpr const char* REWARD_TYPE = "Reward";
    static constexpr double REWARD_AMOUNT = 1.0;

    /// `report` hands an event to the report thread.
    explicit AdScreen(Report report) : report_(std::move(report)) {}

    /// Sets who draws (null: nothing is drawn; the ads still run).
    void SetPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    /// A full-screen ad of `content` is loading and will fill: the presenter
    /// gets its panel ready (AdPresenter::Prepare).
    void Prepare(const AdPanelContent& content) {
        if (presenter_) presenter_->Prepare(content);
    }
    /// Shows a full-screen ad; while another one is shown, reports failedToShow instead.
    void Show(FullScreenShow show);
    /// Advances the shown ad by `seconds` of game time (countdown, reward, self-close).
    void Advance(double seconds);
    /// What the close button does: closes the shown ad and reports closed.
    /// False, with `why` set, when no ad is shown or it cannot be closed yet.
    bool PressClose(std::string& why);
    /// The ad shown now, if any.
    std::optional<ShownAd> Shown() const;

    /// Puts a banner on screen (replacing one with the same id).
    void OpenBanner(std::uint64_t id, const AdBannerContent& content, bool visible, std::function<void()> onClicked);
    /// Shows or hides a banner; unknown ids are ignored.
    void SetBannerVisible(std::uint64_t id, bool visible);
    /// Removes a banner; unknown ids are ignored.
    void CloseBanner(std::uint64_t id);
    /// The banners on screen, by id.
    std::vector<ShownBanner> Banners() const;

    /// Takes everything off the screen without reporting anything.
    void Clear();

private:
    struct Session {
        FullScreenShow show;
        double elapsed = 0.0;
        AdPanelState state;
        std::unique_ptr<AdPanelView> view;
    };
    struct Banner {
        ShownBanner info;
        std::unique_ptr<AdBannerView> view;
    };

    static bool Rewarded(AdFormat format);
    AdPanelState StateAt(const Session& s) const;
    void Close();
    void Emit(std::function<void()> event) const;

    Report report_;
    std::shared_ptr<AdPresenter> presenter_;
    std::optional<Session> session_;
    std::map<std::uint64_t, Banner> banners_;
};

}  // namespace kagi::sdk
