/*
 * Runs the main scene from entry to clear. Start hooks GameClear to the game controller's event
 * and sets up text speed, music and the advertisement; Update adds up the time played in the
 * shared settings; GameClear queues their save and leaves for the ending.
 */
#include "scenes/MainScene.h"

#include "ads/AdManager.h"
#include "app/GameManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "core/WorkQueueHandle.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "scenes/DevOverlay.h"
#include "screen/GameController.h"
#include "screen/TextView.h"

namespace kagi {

void MainScene::Describe(TypeBuilder<MainScene>& t) {
    t.Field("BGMName", &MainScene::BGMName).Method("GameClear", &MainScene::GameClear);
}

void MainScene::Start() {
    if (GameManager* manager = GameManager::Instance()) Log::Info(EnumName(manager->LoadType));
    if (GameController* controller = GameController::Instance()) {
        // The listener keeps a handle instead of this, so a call after the scene object is gone
        // finds null and does nothing.
        Handle<MainScene> self(this);
        controller->onGameClear.push_back([self] {
            if (MainScene* scene = self.Get()) scene->GameClear();
        });
    }
    if (TextView* text = GameController::TheTextView()) text->textSpeed = SettingsCsv::GetCsv().Settings().Speed();
    if (SoundManager* sound = SoundManager::Instance()) {
        // A player's setting of 0.5 gives 0.35 here.
        sound->PlayMusicWithVolume(BGMName, SettingsCsv::GetCsv().Settings().MusicVolume * MUSIC_SHARE);
    }
    // The author's reload builds the scene again in place: no entry from the title, no advertisement.
    if (DevOverlay::TakeReload()) return;
    if (ScreenManager* screen = ScreenManager::Instance()) screen->ShowIndicator();
    ActiveUtility* utility = ActiveUtility::Instance();
    // The SDK reports on its own thread, at any moment: showing looks up
    // scene objects, so it goes through the main loop's work queue.
    const WorkQueueHandle queue(utility);
    AdManager::Instance().LoadInterstitialAd([queue](bool loaded, const auto&) {
        if (loaded) queue.Add([] { AdManager::Instance().ShowInterstitialAd(); });
    });
    // The indicator goes by time alone, whether or not an advertisement has loaded.
    if (utility) {
        utility->DelayAction(INDICATOR_SECONDS, [] {
            if (ScreenManager* screen = ScreenManager::Instance()) screen->HideIndicator();
        });
    }
}

void MainScene::Update() { SettingsCsv::GetCsv().Settings().PlayTime += world().DeltaTime(); }

void MainScene::GameClear() {
    SettingsCsv::GetCsv().SaveQueued();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(SoundType::GameClear);
        // The fade runs on the sound manager's object, so it does not depend on an object of the
        // scene being left.
        world().StartRoutine(sound->gameObject(), sound->VolumeUpdate(0.0f, nullptr));
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->LoadScene("EndingScene", ENDING_FADE_OUT_SECONDS, ENDING_FADE_IN_SECONDS);
    }
}

}  // namespace kagi
