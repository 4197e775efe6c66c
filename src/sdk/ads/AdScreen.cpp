/*
 * Keeps one full-screen ad session and a map of banners, and drives the views that draw them. Show
 * opens the session, Advance adds time to it, and StateAt turns the elapsed time into the panel
 * state that both the view and the close check rely on. Callbacks leave through Emit, which drops
 * unset ones. Without a presenter the views stay null, while the states and reports go on the
 * same.
 */
#include "sdk/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace kagi::sdk {
namespace {

constexpr double TIME_TOLERANCE = 1e-6;  // seconds; summed frame times round

}  // namespace

bool AdScreen::Rewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

AdPanelState AdScreen::StateAt(const Session& s) const {
    AdPanelState state;
    state.rewarded = Rewarded(s.show.format);
    if (!state.rewarded) {
        state.closable = true;
        return state;
    }
    const double left = REWARD_SECONDS - s.elapsed;
    state.rewardEarned = !s.show.withholdReward && left <= TIME_TOLERANCE;
    // Rounds up to whole seconds: 3.2 seconds in, 1.8 are left and the state says 2. Taking the
    // tolerance off first keeps a remainder of 3.0000001 at 3 instead of 4. The lower bound of 1
    // keeps a countdown from reading 0 before the reward is earned.
    state.secondsLeft = state.rewardEarned ? 0 : std::max(1, static_cast<int>(std::ceil(left - TIME_TOLERANCE)));
    state.closable = state.rewardEarned;
    return state;
}

void AdScreen::Emit(std::function<void()> event) const {
    if (event) report_(std::move(event));
}

void AdScreen::Show(FullScreenShow show) {
    if (session_) {
        Log::Info(std::string("AdSdk: another ad is on screen; the ") + AdFormatName(show.format) + " ad is not shown");
        if (show.failedToShow) {
            Emit([failed = show.failedToShow] {
                failed({AdError::ERROR_ALREADY_SHOWING, "Another ad is already being shown."});
            });
        }
        return;
    }
    Session s;
    s.show = std::move(show);
    s.state = StateAt(s);
    if (presenter_) {
        AdPanelContent content{s.show.format, s.show.unitId};
        s.view = presenter_->OpenPanel(content, s.state, [this] {
            std::string why;
            PressClose(why);
        });
    }
    Log::Info(std::string("AdSdk: showing ") + AdFormatName(s.show.format) + " ad for " + s.show.unitId);
    Emit(s.show.opened);
    // Stored last, so a close press is refused until the opened event has been handed over; opened
    // therefore goes out before any reward or closed event.
    session_ = std::move(s);
}

void AdScreen::Advance(double seconds) {
    if (!session_) return;
    Session& s = *session_;
    if (s.view && !s.view->Alive()) {
        Log::Warning("AdSdk: the ad panel was removed from the screen; the ad counts as closed");
        // Dropped first so that Close does not call into a view that is already gone.
        s.view.reset();
        Close();
        return;
    }
    s.elapsed += seconds;
    // Checked before the reward logic, so a withheld ad reports closed without a reward. With
    // steps of 0.5 seconds the fourth one closes it.
    if (Rewarded(s.show.format) && s.show.withholdReward && s.elapsed + TIME_TOLERANCE >= NO_REWARD_CLOSE_SECONDS) {
        Close();
        return;
    }
    const bool earnedBefore = s.state.rewardEarned;
    const AdPanelState next = StateAt(s);
    // Only the change from unearned to earned reports, so later frames of the same ad do not grant
    // the reward again.
    if (next.rewardEarned && !earnedBefore && s.show.rewardEarned) {
        Emit([earned = s.show.rewardEarned] { earned({REWARD_TYPE, REWARD_AMOUNT}); });
    }
    if (next == s.state) return;
    s.state = next;
    if (s.view) s.view->Show(next);
}

bool AdScreen::PressClose(std::string& why) {
    if (!session_) {
        why = "no ad is on screen";
        return false;
    }
    if (!session_->state.closable) {
        why = "the ad cannot be closed yet";
        return false;
    }
    Close();
    return true;
}

void AdScreen::Close() {
    // The session leaves the member before the view closes, so a close press arriving meanwhile
    // finds no ad and closed is reported once. Callers must have checked that a session exists.
    Session s = std::move(*session_);
    session_.reset();
    if (s.view) s.view->Close();
    Log::Info(std::string("AdSdk: closed ") + AdFormatName(s.show.format) + " ad for " + s.show.unitId);
    Emit(s.show.closed);
}

std::optional<ShownAd> AdScreen::Shown() const {
    if (!session_) return std::nullopt;
    return ShownAd{session_->show.format, session_->show.unitId, session_->state};
}

void AdScreen::OpenBanner(std::uint64_t id, const AdBannerContent& content, bool visible,
                          std::function<void()> onClicked) {
    // Needed for replacement: emplace below would keep an existing entry with this id.
    CloseBanner(id);
    Banner banner;
    banner.info = {id, content.unitId, content.size, content.position, visible};
    if (presenter_) {
        banner.view = presenter_->OpenBanner(content, std::move(onClicked));
        if (banner.view && !visible) banner.view->SetVisible(false);
    }
    banners_.emplace(id, std::move(banner));
}

void AdScreen::SetBannerVisible(std::uint64_t id, bool visible) {
    auto it = banners_.find(id);
    if (it == banners_.end() || it->second.info.visible == visible) return;
    it->second.info.visible = visible;
    if (it->second.view) it->second.view->SetVisible(visible);
}

void AdScreen::CloseBanner(std::uint64_t id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    if (it->second.view) it->second.view->Close();
    banners_.erase(it);
}

std::vector<ShownBanner> AdScreen::Banners() const {
    std::vector<ShownBanner> out;
    for (const auto& [id, banner] : banners_) out.push_back(banner.info);
    return out;
}

void AdScreen::Clear() {
    if (session_ && session_->view) session_->view->Close();
    session_.reset();
    for (auto& [id, banner] : banners_) {
        if (banner.view) banner.view->Close();
    }
    banners_.clear();
}

}  // namespace kagi::sdk
