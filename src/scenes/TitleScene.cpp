#include "scenes/TitleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/KeptStateCsv.h"
#include "data/ProgressSave.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Storage.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"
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
    if (!EventCsv::GetCsv().IsHasData()) {
        if (Button* button = continueButton.Get()) button->interactable = false;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusicWithVolume(BGMName, SettingsCsv::GetCsv().Settings().MusicVolume);
    }
    sdk::AdSdk::Initialize([](const sdk::InitializationStatus&) {});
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
    SoundManager::PlaySelect();
    if (!hasProgress) {
        // A switch flipped in a game with nothing done yet is not carried into the new one.
        KeptStateCsv& kept = KeptStateCsv::GetCsv();
        if (!kept.All().empty()) {
            kept.DeleteAll();
            ProgressSave::Save();
        }
        manager->LoadSceneAsyncWithLabel(MAIN_SCENE);
        return;
    }
    // Input stays off while the question is shown, until its answer.
    const std::string lock = manager->AddPlayerInputLock("the title's question before a new game");
    Handle<TitleScene> self(this);
    std::vector<PopupButtonParams> buttons(2);
    buttons[0].Title = "はい";
    buttons[0].onClick = [self, lock] {
        GameManager* m = GameManager::Instance();
        if (!m) return;
        if (TitleScene* title = self.Get()) {
            title->InitializeData();
            m->LoadType = LoadType::New;
            if (AlertManager* a = AlertManager::Instance(); a && a->Popup) a->Popup->Close();
            m->LoadSceneAsyncWithLabel(MAIN_SCENE);
        }
        m->RemovePlayerInputLock(lock);
    };
    buttons[1].Title = "キャンセル";
    buttons[1].onClick = [lock] {
        if (AlertManager* a = AlertManager::Instance(); a && a->Popup) a->Popup->Close();
        if (GameManager* m = GameManager::Instance()) m->RemovePlayerInputLock(lock);
    };
    popup->ShowAlert(std::string("進行中のデータがあります"), "最初から始めてもよろしいですか？", buttons);
}

void TitleScene::OnClickContinue() {
    GameManager* manager = ManagerAcceptingInput();
    if (!manager) return;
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
    {
        ProgressSave::Batch batch;
        EventCsv::GetCsv().ResetData();
        ItemCsv::GetCsv().DeleteAll();
        KeptStateCsv::GetCsv().DeleteAll();
        ProgressSave::Save();
    }
    // The view to resume at, the time played and the hints seen belong to the game left.
    SettingsCsv& settings = SettingsCsv::GetCsv();
    settings.Settings().ClearGame();
    settings.Save();
}

void TitleSceneNotice::Describe(TypeBuilder<TitleSceneNotice>& t) { t.Method("Close", &TitleSceneNotice::Close); }

void TitleSceneNotice::Close() { gameObject().SetActive(false); }

}  // namespace kagi
