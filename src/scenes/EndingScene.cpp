#include "scenes/EndingScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "data/SettingsCsv.h"
#include "engine/scene/Registry.h"

namespace kagi {
namespace {

// The manager after the select sound, when the player may act now and there
// is one to act through.
GameManager* AcceptPress() {
    GameManager* manager = GameManager::Instance();
    if (!GameManager::PlayerInputOn() || manager == nullptr) return nullptr;
    SoundManager::PlaySelect();
    return manager;
}

}  // namespace

void EndingScene::Describe(TypeBuilder<EndingScene>& t) {
    t.Method("OnClickTitle", &EndingScene::OnClickTitle)
        .Method("OnClickShare", &EndingScene::OnClickShare)
        .Method("OnClickReview", &EndingScene::OnClickReview)
        .Method("OnClickOtherApps", &EndingScene::OnClickOtherApps);
}

void EndingScene::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusicWithVolume(MUSIC, SettingsCsv::GetCsv().Settings().MusicVolume);
    }
    if (ActiveUtility* utility = ActiveUtility::Instance()) {
        utility->DelayAction(REVIEW_DELAY_SECONDS, [] {
            if (GameManager* manager = GameManager::Instance()) manager->Review();
        });
    }
}

void EndingScene::OnClickTitle() {
    if (GameManager* manager = AcceptPress()) manager->LoadScene("TitleScene", TITLE_FADE_SECONDS, TITLE_FADE_SECONDS);
}

void EndingScene::OnClickShare() {
    if (GameManager* manager = AcceptPress()) manager->Share();
}

void EndingScene::OnClickReview() {
    if (GameManager* manager = AcceptPress()) manager->OpenReviewPage();
}

void EndingScene::OnClickOtherApps() {
    if (GameManager* manager = AcceptPress()) manager->OtherApps();
}

}  // namespace kagi
