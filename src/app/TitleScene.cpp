/*
 * Each button handler first asks for a GameManager that accepts input and does nothing without
 * one. Start and Continue then switch player input off before leaving for the main scene, so a
 * second press in the meantime is dropped; the other three leave it on. Starting over existing
 * progress goes through a popup whose callbacks either wipe the tables and load, or give input
 * back. Whether progress exists is asked of EventCsv, both for the Continue button and for that
 * question.
 */
#include "app/TitleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/ProgressSave.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "sdk/ads/AdSdk.h"

namespace kagi {
namespace {

// The manager, when the player may act now and there is one to act through.
GameManager* ManagerAcceptingInput() { return GameManager::PlayerInputOn() ? GameManager::Instance() : nullptr; }

}  // namespace

void TitleScene::Describe(TypeBuilder<TitleScene>& t) {
    t.Field("LoadSceneName", &TitleScene::LoadSceneName)
        .Field("BGMName", &TitleScene::BGMName)
        .Field("continueButton", &TitleScene::continueButton)
        .Method("OnClickStart", &TitleScene::OnClickStart)
        .Method("OnClickContinue", &TitleScene::OnClickContinue)
        .Method("OnClickShare", &TitleScene::OnClickShare)
        .Method("OnClickOtherApps", &TitleScene::OnClickOtherApps)
        .Method("OnClickReview", &TitleScene::OnClickReview);
}

void TitleScene::Start() {
    WarnIfProgressCannotBeSaved();
    if (!EventCsv::GetCsv().IsHasData()) {
        // OnClickContinue does not test for progress itself, so this flag is what keeps Continue
        // from being used when there is none.
        if (Button* button = continueButton.Get()) button->interactable = false;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusicWithVolume(BGMName, SettingsCsv::GetCsv().Settings().MusicVolume);
    }
    // The callback is empty: nothing on the title waits for the SDK or reacts to the outcome.
    sdk::AdSdk::Initialize([](const sdk::InitializationStatus&) {});
}

void TitleScene::WarnIfProgressCannotBeSaved() {
    static bool shown = false;  // once per run, not at every return to the title
    if (shown) return;
    std::string why;
    // Only a failed test sets the flag, so while writing works the test is repeated at each title.
    // The flag is set before the popup is looked up: when there is no popup, the log line is the
    // only notice of this run.
    if (Storage::CanWrite(why)) return;
    shown = true;
    Log::Warning("TitleScene: progress cannot be saved: " + why);
    AlertManager* alerts = AlertManager::Instance();
    if (Popup* popup = alerts ? alerts->Popup.Get() : nullptr) {
        popup->ShowAlert(std::string(SAVE_NOTICE_TITLE), std::string(SAVE_NOTICE_MESSAGE), std::nullopt);
    }
}

void TitleScene::OnClickStart() {
    GameManager* manager = ManagerAcceptingInput();
    if (!manager) return;
    const bool hasProgress = EventCsv::GetCsv().IsHasData();
    AlertManager* alerts = AlertManager::Instance();
    Popup* popup = alerts ? alerts->Popup.Get() : nullptr;
    if (hasProgress && !popup) {
        // Without the question nothing could give input back: the title stays usable.
        Log::Error(gameObject().Path() + ": TitleScene: no AlertManager with a Popup; a new game cannot be confirmed");
        return;
    }
    // Turned off only past the popup test: with progress present, the cancel button of that popup
    // is what turns it on again.
    manager->EnablePlayerInput = false;
    SoundManager::PlaySelect();
    if (!hasProgress) {
        manager->LoadSceneAsyncWithLabel(MAIN_SCENE);
        return;
    }
    // The answer comes in a later call, so the callbacks keep a handle to the title and fetch the
    // managers afresh instead of capturing pointers from this call.
    Handle<TitleScene> self(this);
    std::vector<PopupButtonParams> buttons(2);
    buttons[0].Title = "はい";
    buttons[0].onClick = [self] {
        TitleScene* title = self.Get();
        GameManager* m = GameManager::Instance();
        if (!title || !m) return;
        // The wipe and the load type come before the load is requested, so that the main scene
        // cannot start from the old progress. Input is not turned back on here, as the title is
        // being left.
        title->InitializeData();
        m->LoadType = LoadType::New;
        if (AlertManager* a = AlertManager::Instance(); a && a->Popup) a->Popup->Close();
        m->LoadSceneAsyncWithLabel(MAIN_SCENE);
    };
    buttons[1].Title = "キャンセル";
    buttons[1].onClick = [] {
        if (AlertManager* a = AlertManager::Instance(); a && a->Popup) a->Popup->Close();
        if (GameManager* m = GameManager::Instance()) m->EnablePlayerInput = true;
    };
    popup->ShowAlert(std::string("進行中のデータがあります"), "最初から始めてもよろしいですか？", buttons);
}

void TitleScene::OnClickContinue() {
    GameManager* manager = ManagerAcceptingInput();
    if (!manager) return;
    manager->EnablePlayerInput = false;
    SoundManager::PlaySelect();
    manager->LoadType = LoadType::Continue;
    manager->LoadSceneAsyncWithLabel(MAIN_SCENE);
}

void TitleScene::OnClickShare() {
    GameManager* manager = ManagerAcceptingInput();
    if (!manager) return;
    SoundManager::PlaySelect();
    manager->Share();
}

void TitleScene::OnClickOtherApps() {
    GameManager* manager = ManagerAcceptingInput();
    if (!manager) return;
    SoundManager::PlaySelect();
    manager->OtherApps();
}

void TitleScene::OnClickReview() {
    GameManager* manager = ManagerAcceptingInput();
    if (!manager) return;
    SoundManager::PlaySelect();
    manager->Review();
}

void TitleScene::InitializeData() {
    // Both tables in one step (data/ProgressSave.h): a crash leaves the old
    // game or the new one, never a new game that holds old items.
    ProgressSave::Batch batch;
    // The batch is declared ahead of the resets and lives to the closing brace, so both table
    // changes and the Save call fall within it.
    EventCsv::GetCsv().ResetData();
    ItemCsv::GetCsv().DeleteAll();
    ProgressSave::Save();
}

void TitleSceneNotice::Describe(TypeBuilder<TitleSceneNotice>& t) { t.Method("Close", &TitleSceneNotice::Close); }

void TitleSceneNotice::Close() { gameObject().SetActive(false); }

}  // namespace kagi
