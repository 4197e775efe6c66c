#include "screen/MenuView.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "app/GameManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"

namespace kagi {

// One press of "はい", shared by the ad callbacks. Built on the main loop;
// the report thread only copies the pointer and appends work that holds it,
// and every field is read and written by that work on the main loop alone.
struct MenuView::HintRequest {
    std::string eventId;
    Handle<MenuView> menu;
    /// The queue's owner, reached from the report thread without a scene look-up
    /// (locking a weak pointer is safe on any thread; the queue has its own lock).
    std::weak_ptr<Component> utility;
    bool rewarded = false;
};

namespace {

Popup* ThePopup() {
    AlertManager* alerts = AlertManager::Instance();
    Popup* popup = alerts ? alerts->Popup.Get() : nullptr;
    if (popup == nullptr) Log::Error("MenuView: no AlertManager with a Popup; the dialog cannot open");
    return popup;
}

void ClosePopup() {
    if (Popup* popup = ThePopup()) popup->Close();
}

void HideIndicator() {
    if (ScreenManager* screen = ScreenManager::Instance()) screen->HideIndicator();
}

void ShowNoHint() {
    if (Popup* popup = ThePopup()) popup->ShowAlert(MenuView::NO_HINT_TITLE, MenuView::NO_HINT_MESSAGE, std::nullopt);
}

// The hint text with every backslash-n pair turned into a line feed.
std::string WithLineBreaks(std::string_view text) {
    const std::string_view pair = MenuView::HINT_LINE_BREAK;
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(pair, from);
        out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        out.push_back('\n');
        from = at + pair.size();
    }
}

}  // namespace

bool MenuView::AcceptsClick() const {
    return IsEnable() && GameManager::PlayerInputOn();
}

void MenuView::ClickMenu() {
    if (!AcceptsClick()) return;
    SoundManager::PlaySelect();
    if (kagi::SettingsView* panel = SettingsView.Get()) {
        panel->gameObject().SetActive(true);
    } else {
        Log::Warning(gameObject().Path() + ": MenuView.SettingsView is not set; the settings cannot open");
    }
}

void MenuView::ClickHint() {
    if (!AcceptsClick()) return;
    SoundManager::PlaySelect();
    const Event* e = EventCsv::GetCsv().GetNotYetEvent();
    if (e == nullptr) {
        ShowNoHint();
        return;
    }
    if (e->IsOpenHint) {
        ShowHint(*e);
        return;
    }
    AskForVideo(e->Id);
}

void MenuView::AskForVideo(const std::string& eventId) {
    Popup* popup = ThePopup();
    if (popup == nullptr) return;
    Handle<MenuView> self(this);
    std::vector<PopupButtonParams> buttons;
    buttons.push_back({YES_BUTTON, [self, eventId] {
                           if (MenuView* menu = self.Get()) menu->WatchVideo(eventId);
                       }});
    buttons.push_back({NO_BUTTON, [] { ClosePopup(); }});
    popup->ShowAlert(HINT_QUESTION_TITLE, HINT_QUESTION_MESSAGE, std::move(buttons));
}

void MenuView::WatchVideo(const std::string& eventId) {
    ActiveUtility* utility = ActiveUtility::Instance();
    if (utility == nullptr) {
        // Nothing could bring the ad's reports back to the main loop.
        Log::Error(gameObject().Path() + ": MenuView: no ActiveUtility; the hint is shown without the video");
        ClosePopup();
        if (const Event* e = EventCsv::GetCsv().GetEvent(eventId)) ShowHint(*e);
        return;
    }
    auto request = std::make_shared<HintRequest>();
    request->eventId = eventId;
    request->menu.Reset(this);
    request->utility = utility->weak_from_this();
    if (ScreenManager* screen = ScreenManager::Instance()) screen->ShowIndicator();
    AdManager::Instance().LoadRewardedVideo(
        [request](bool loaded, const std::optional<sdk::AdError>&) { OnVideoLoaded(request, loaded); });
}

void MenuView::OnVideoLoaded(const std::shared_ptr<HintRequest>& request, bool loaded) {
    if (!loaded) {
        // The error is not looked at: the hint is shown anyway.
        Post(request, &ShowUnmarkedHint);
        return;
    }
    AdManager::Instance().ShowRewardedVideo([request] { Post(request, &OpenEarnedHint); },
                                            [request] { Post(request, &CleanUpWithoutReward); });
}

void MenuView::Post(const std::shared_ptr<HintRequest>& request, void (*work)(HintRequest&)) {
    const std::shared_ptr<Component> owner = request->utility.lock();
    if (owner == nullptr) return;  // the run is ending: nothing will drain the queue
    static_cast<ActiveUtility&>(*owner).MainTherdWorks.Add([request, work] { work(*request); });
}

void MenuView::ShowUnmarkedHint(HintRequest& request) {
    HideIndicator();
    ClosePopup();
    ShowHintOf(request);
}

void MenuView::OpenEarnedHint(HintRequest& request) {
    request.rewarded = true;
    HideIndicator();
    ClosePopup();
    EventCsv& events = EventCsv::GetCsv();
    if (Event* e = events.GetEvent(request.eventId)) {
        e->IsOpenHint = true;
        events.Save();
    }
    ShowHintOf(request);
}

void MenuView::CleanUpWithoutReward(HintRequest& request) {
    // The close of a rewarded ad is reported after its reward; by then the hint is open.
    if (request.rewarded) return;
    HideIndicator();
    ClosePopup();
}

void MenuView::ShowHintOf(HintRequest& request) {
    MenuView* menu = request.menu.Get();
    const Event* e = EventCsv::GetCsv().GetEvent(request.eventId);
    if (menu == nullptr || e == nullptr) return;
    menu->ShowHint(*e);
}

void MenuView::ShowHint(const Event& e) {
    const Hint* hint = HintCsv::GetCsv().GetById(e.Id);
    if (hint == nullptr) {
        Log::Warning("Hint: no row for event " + e.Id);
        ShowNoHint();
        return;
    }
    if (Popup* popup = ThePopup()) popup->ShowAlert(std::nullopt, WithLineBreaks(hint->Text), std::nullopt);
}

void MenuView::Describe(TypeBuilder<MenuView>& t) {
    t.Inherits<InterfaceView>()
        .Field("SettingsView", &MenuView::SettingsView)
        .Method("SetIsEnable", &MenuView::SetIsEnable)
        .Method("ClickMenu", &MenuView::ClickMenu)
        .Method("ClickHint", &MenuView::ClickHint);
}

}  // namespace kagi
