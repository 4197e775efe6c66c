/*
 * Opens the settings panel and runs the hint dialogs: the question, the rewarded video, the hint,
 * and then the same round for the answer. A press on the yes button creates one request, shared by
 * the ad callbacks and the load timeout. The callbacks only queue work, and the queued step uses
 * the request's state to tell whether it still has something to do. Events travel between these
 * steps by id and are looked up again when needed, and the menu is reached through a handle, since
 * either may be gone when a report arrives.
 */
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
#include "core/WorkQueueHandle.h"
#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "data/ProgressSave.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"
#include "sdk/ads/AdSdk.h"

namespace kagi {

// One press of "はい". Built on the main loop; the SDK's thread only copies
// the pointer and appends work holding it through `queue` (set once, before
// any report), and every other field is read and written by that work on
// the main loop alone.
struct MenuView::HintRequest {
    // Playing is entered only from a successful load report; a failed load, a timeout or a newer
    // press takes Loading straight to Over.
    enum class Phase {
        Loading,  ///< waiting for the load report (or the timeout)
        Playing,  ///< the video is shown; waiting for the reward or the close
        Over,     ///< settled: later reports change nothing
    };

    std::string eventId;
    HintStep step = HintStep::Nudge;
    Handle<MenuView> menu;
    WorkQueueHandle queue;
    Phase phase = Phase::Loading;
    // Set by the reward so that the close report that follows leaves the opened hint alone.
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

std::string NoRewardedAd() { return std::string("no \"") + AdManager::REWARDED_AD_OBJECT + "\" object answers"; }

// The hint text with every backslash-n pair turned into a line feed.
std::string WithLineBreaks(std::string_view text) {
    const std::string_view pair = MenuView::HINT_LINE_BREAK;
    std::string out;
    // The input's length is enough, since each two-character pair shrinks to one character.
    out.reserve(text.size());
    for (std::size_t from = 0;;) {
        // Each round copies the text up to the next pair and goes on behind it; text without a
        // pair is copied whole in the first round.
        const std::size_t at = text.find(pair, from);
        out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        out.push_back('\n');
        from = at + pair.size();
    }
}

}  // namespace

// Two separate gates: this view's own switch, which the game controller's disable locks write, and
// the game-wide input state. The click methods ask here themselves, so a call that does not come
// from a button is held to the same rule.
bool MenuView::AcceptsClick() const { return IsEnable() && GameManager::PlayerInputOn(); }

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
    // Set once a video has been rewarded, so an earned hint opens again without another video.
    if (e->IsOpenHint) {
        ShowHint(*e);
        return;
    }
    AskForVideo(e->Id, HintStep::Nudge);
}

void MenuView::AskForVideo(const std::string& eventId, HintStep step) {
    Popup* popup = ThePopup();
    if (popup == nullptr) return;
    // The popup keeps the button actions, so they hold a handle to the menu and their own copies
    // of the id and the step.
    Handle<MenuView> self(this);
    std::vector<PopupButtonParams> buttons;
    buttons.push_back({YES_BUTTON, [self, eventId, step] {
                           if (MenuView* menu = self.Get()) menu->WatchVideo(eventId, step);
                       }});
    buttons.push_back({NO_BUTTON, [] { ClosePopup(); }});
    const bool answer = step == HintStep::Answer;
    popup->ShowAlert(answer ? ANSWER_QUESTION_TITLE : HINT_QUESTION_TITLE,
                     answer ? ANSWER_QUESTION_MESSAGE : HINT_QUESTION_MESSAGE, std::move(buttons));
}

void MenuView::OfferAnswer(const std::string& eventId) {
    // The hint and what follows it use the same popup, so the hint is closed before the next
    // dialog is shown.
    ClosePopup();
    const Event* e = EventCsv::GetCsv().GetEvent(eventId);
    if (e == nullptr) return;
    // The answer has its own flag: having earned the hint does not open the answer.
    if (e->IsOpenHint2) {
        ShowAnswer(*e);
        return;
    }
    AskForVideo(eventId, HintStep::Answer);
}

void MenuView::WatchVideo(const std::string& eventId, HintStep step) {
    ActiveUtility* utility = ActiveUtility::Instance();
    if (utility == nullptr) {
        // Nothing could bring the ad's reports back to the main loop.
        Log::Error(gameObject().Path() + ": MenuView: no ActiveUtility; the hint is shown without the video");
        ClosePopup();
        // No flag is set on this path, so the next press asks for the video again.
        if (const Event* e = EventCsv::GetCsv().GetEvent(eventId)) ShowStep(*e, step);
        return;
    }
    // The old request's callbacks still hold it, so replacing the pointer alone would not stop
    // them; its phase does.
    if (hintRequest_) hintRequest_->phase = HintRequest::Phase::Over;  // a second "はい": the latest press goes on
    auto request = std::make_shared<HintRequest>();
    request->eventId = eventId;
    request->step = step;
    request->menu.Reset(this);
    request->queue = WorkQueueHandle(utility);
    hintRequest_ = request;
    if (ScreenManager* screen = ScreenManager::Instance()) screen->ShowIndicator();
    const bool asked = AdManager::Instance().LoadRewardedVideo([request](bool loaded, const auto&) {
        request->queue.Add([request, loaded] { OnVideoLoaded(request, loaded); });
    });
    // Settled at once, without leaving the player in front of the indicator until the timeout.
    if (!asked) {
        GiveUp(*request, NoRewardedAd());
        return;
    }
    // The timer is not cancelled when the load succeeds; it checks the phase when it fires.
    utility->DelayAction(static_cast<float>(sdk::AdSdk::LOAD_TIMEOUT_SECONDS),
                         [request] { GiveUpIfNotLoaded(*request); });
}

// The outer function is what the ad code calls, and it only queues; the inner one runs the step.
// As the step is a plain function pointer, it must be static and take all it needs from the
// request, which both layers keep alive.
std::function<void()> MenuView::Later(const std::shared_ptr<HintRequest>& request, void (*step)(HintRequest&)) {
    return [request, step] { request->queue.Add([request, step] { step(*request); }); };
}

void MenuView::OnVideoLoaded(const std::shared_ptr<HintRequest>& request, bool loaded) {
    if (request->phase != HintRequest::Phase::Loading) return;  // given up, superseded, or a second report
    if (!loaded) {
        // The error is not looked at: the hint is shown anyway.
        request->phase = HintRequest::Phase::Over;
        ShowUnmarkedHint(*request);
        return;
    }
    // Set before the video starts: the load timeout may still be running and must find the phase
    // past Loading, or it would give up on a video that is playing.
    request->phase = HintRequest::Phase::Playing;
    if (!AdManager::Instance().ShowRewardedVideo(Later(request, &OpenEarnedHint),
                                                 Later(request, &CleanUpWithoutReward))) {
        GiveUp(*request, NoRewardedAd());
    }
}

// Leaves both open flags as they are, so the text is shown this once and a later press asks for a
// video again. The question dialog is closed first because the hint opens in the same popup.
void MenuView::ShowUnmarkedHint(HintRequest& request) {
    HideIndicator();
    ClosePopup();
    ShowHintOf(request);
}

void MenuView::OpenEarnedHint(HintRequest& request) {
    request.phase = HintRequest::Phase::Over;
    request.rewarded = true;
    HideIndicator();
    ClosePopup();
    EventCsv& events = EventCsv::GetCsv();
    // The flag is set and saved before anything is shown, so the reward is kept even if the menu
    // has gone and ShowHintOf can display nothing.
    if (Event* e = events.GetEvent(request.eventId)) {
        (request.step == HintStep::Answer ? e->IsOpenHint2 : e->IsOpenHint) = true;
        ProgressSave::SaveNow();
    }
    ShowHintOf(request);
}

void MenuView::CleanUpWithoutReward(HintRequest& request) {
    // The close of a rewarded ad is reported after its reward; by then the hint is open.
    if (request.rewarded) return;
    // No flag changes, so the next press on the hint button asks the same question again.
    request.phase = HintRequest::Phase::Over;
    HideIndicator();
    ClosePopup();
}

void MenuView::GiveUpIfNotLoaded(HintRequest& request) {
    if (request.phase != HintRequest::Phase::Loading) return;
    if (request.menu.Get() == nullptr) return;  // the scene has gone, and its dialog with it
    GiveUp(request, "the rewarded video did not report within " +
                        std::to_string(static_cast<int>(sdk::AdSdk::LOAD_TIMEOUT_SECONDS)) + " s");
}

// Unlike a failed load, which shows the hint anyway, this ends the request with no text shown and
// no flag set. The menu may be gone by now; the message then carries no object path.
void MenuView::GiveUp(HintRequest& request, const std::string& why) {
    request.phase = HintRequest::Phase::Over;
    const MenuView* menu = request.menu.Get();
    Log::Error((menu ? menu->gameObject().Path() + ": " : std::string()) + "MenuView: " + why +
               "; the hint stays locked");
    HideIndicator();
    ClosePopup();
}

void MenuView::ShowHintOf(HintRequest& request) {
    MenuView* menu = request.menu.Get();
    const Event* e = EventCsv::GetCsv().GetEvent(request.eventId);
    if (menu == nullptr || e == nullptr) return;
    menu->ShowStep(*e, request.step);
}

void MenuView::ShowStep(const Event& e, HintStep step) {
    if (step == HintStep::Answer) {
        ShowAnswer(e);
    } else {
        ShowHint(e);
    }
}

void MenuView::ShowHint(const Event& e) {
    const Hint* hint = HintCsv::GetCsv().GetById(e.Id);
    if (hint == nullptr) {
        Log::Warning("Hint: no row for event " + e.Id);
        ShowNoHint();
        return;
    }
    // Counted before the popup is looked up, so it is recorded even if the dialog cannot open.
    CountHintSeen(e.Id);
    Popup* popup = ThePopup();
    if (popup == nullptr) return;
    // Without a second text there is no answer to offer, so the alert gets no answer button.
    if (hint->Text2.empty()) {
        popup->ShowAlert(std::nullopt, WithLineBreaks(hint->Text), std::nullopt);
        return;
    }
    Handle<MenuView> self(this);
    // The button action runs after this call has returned, so it takes a copy of the id and not
    // the reference e.
    const std::string eventId = e.Id;
    std::vector<PopupButtonParams> buttons;
    buttons.push_back({ANSWER_BUTTON, [self, eventId] {
                           if (MenuView* menu = self.Get()) menu->OfferAnswer(eventId);
                       }});
    buttons.push_back({CLOSE_BUTTON, [] { ClosePopup(); }});
    popup->ShowAlert(std::nullopt, WithLineBreaks(hint->Text), std::move(buttons));
}

void MenuView::ShowAnswer(const Event& e) {
    const Hint* hint = HintCsv::GetCsv().GetById(e.Id);
    // ShowHint deals with a missing row itself. This cannot go round in circles, because ShowHint
    // reaches the answer only through a button it adds when Text2 is not empty.
    if (hint == nullptr || hint->Text2.empty()) {
        ShowHint(e);
        return;
    }
    // The suffix gives the answer an entry of its own, apart from the hint of the same event.
    CountHintSeen(e.Id + Settings::HINT_ANSWER_SUFFIX);
    if (Popup* popup = ThePopup()) popup->ShowAlert(std::nullopt, WithLineBreaks(hint->Text2), std::nullopt);
}

void MenuView::CountHintSeen(const std::string& entry) {
    SettingsCsv& settings = SettingsCsv::GetCsv();
    if (settings.Settings().AddHintSeen(entry)) settings.SaveQueued();
}

void MenuView::Describe(TypeBuilder<MenuView>& t) {
    t.Inherits<InterfaceView>()
        .Field("SettingsView", &MenuView::SettingsView)
        .Method("SetIsEnable", &MenuView::SetIsEnable)
        .Method("ClickMenu", &MenuView::ClickMenu)
        .Method("ClickHint", &MenuView::ClickHint);
}

}  // namespace kagi
