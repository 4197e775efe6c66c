/*
 * Shows the play time and hint count on the ending screen, starts its music, schedules a review
 * request and answers its buttons. Start fills the label from the saved settings through ResultOf.
 * Each button handler goes through AcceptPress, which decides whether the press counts before
 * GameManager carries out the action.
 */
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
    // The select sound comes after both tests, so a press that is ignored stays silent. Callers
    // get null then and do nothing.
    GameManager* manager = GameManager::Instance();
    if (!GameManager::PlayerInputOn() || manager == nullptr) return nullptr;
    SoundManager::PlaySelect();
    return manager;
}

}  // namespace

void EndingScene::Describe(TypeBuilder<EndingScene>& t) {
    t.Field("ResultText", &EndingScene::ResultText)
        .Method("OnClickTitle", &EndingScene::OnClickTitle)
        .Method("OnClickShare", &EndingScene::OnClickShare)
        .Method("OnClickReview", &EndingScene::OnClickReview)
        .Method("OnClickOtherApps", &EndingScene::OnClickOtherApps);
}

std::string EndingScene::ResultOf(float playSeconds, std::size_t hints) {
    // Fractions are cut off, and a negative or NaN time counts as 0. For 3725.9 the total is 3725:
    // 1 hour, 62 % 60 = 2 minutes and 5 seconds, written "1時間2分05秒". Only the seconds are padded,
    // and hours are left out when 0.
    const long total = playSeconds > 0.0f ? static_cast<long>(playSeconds) : 0;
    const long hours = total / 3600;
    const long minutes = total / 60 % 60;
    const long seconds = total % 60;
    std::string text = "プレイ時間　";
    if (hours > 0) text += std::to_string(hours) + "時間";
    text += std::to_string(minutes) + "分" + (seconds < 10 ? "0" : "") + std::to_string(seconds) + "秒";
    return text + "\nヒント　" + std::to_string(hints) + "回";
}

void EndingScene::Start() {
    if (Text* label = ResultText.Get()) {
        const Settings& settings = SettingsCsv::GetCsv().Settings();
        label->text = ResultOf(settings.PlayTime, settings.HintsSeen.size());
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusicWithVolume(MUSIC, SettingsCsv::GetCsv().Settings().MusicVolume);
    }
    if (ActiveUtility* utility = ActiveUtility::Instance()) {
        // The action captures nothing and looks the manager up when it runs, so it holds no
        // pointer to this scene or to a manager that may be gone by then.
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
