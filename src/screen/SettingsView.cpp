/*
 * Carries values between the settings table and the panel's controls. Start copies the saved row
 * into the controls, and the handlers copy the controls back. The effect switch and the text speed
 * reach the table as they change, while the slider goes only to SoundManager until SaveSettings
 * reads it. Both ways out of the panel end in SaveSettings, so the volume is stored there.
 */
#include "screen/SettingsView.h"

#include <string>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "screen/GameController.h"
#include "screen/TextView.h"

namespace kagi {

void SettingsView::Start() {
    const Settings& settings = SettingsCsv::GetCsv().Settings();
    ShowTextSpeed();
    if (kagi::Slider* slider = Slider.Get()) slider->SetValue(settings.MusicVolume);
    kagi::ToggleGroup* group = ToggleGroup.Get();
    if (group == nullptr) return;
    // Only selected toggles are visited, so when "on" is not among them the loop changes nothing.
    for (Toggle* toggle : group->ActiveToggles()) {
        if (toggle->gameObject().name != SOUND_ON_TOGGLE) continue;
        toggle->SetIsOn(settings.SoundEffect);
        // Keep one of the pair selected: with the effects off, the other one shows it.
        if (!settings.SoundEffect) {
            if (Toggle* off = SoundOffToggle()) off->SetIsOn(true);
        }
        return;
    }
}

// Whichever toggle of the pair changed, the value is read from the one named "on". Without that
// toggle nothing was stored, so nothing is saved.
void SettingsView::onToggleSwitch() {
    if (!GameManager::PlayerInputOn()) return;
    if (!StoreSoundEffect()) return;
    SettingsCsv::GetCsv().Save();
}

void SettingsView::ShowTextSpeed() const {
    // The toggles are optional, so an empty list is no cause for the warning below.
    if (TextSpeedToggles.empty()) return;
    const std::string wanted = EnumName(SettingsCsv::GetCsv().Settings().Speed());
    for (const Handle<Toggle>& handle : TextSpeedToggles) {
        Toggle* toggle = handle.Get();
        if (toggle == nullptr || toggle->gameObject().name != wanted) continue;
        // Selected without notifying, so that showing the saved speed is not taken for a choice by
        // the player.
        toggle->SetIsOnWithoutNotify(true);
        return;
    }
    Log::Warning(gameObject().Path() + ": SettingsView.TextSpeedToggles has no toggle named \"" + wanted + "\"");
}

void SettingsView::onTextSpeedSwitch() {
    if (!GameManager::PlayerInputOn()) return;
    for (const Handle<Toggle>& handle : TextSpeedToggles) {
        Toggle* toggle = handle.Get();
        // A toggle that was just switched off is passed over; the selected one decides, whichever
        // of them raised the change.
        if (toggle == nullptr || !toggle->IsOn()) continue;
        TextSpeed speed = TextSpeed::Normal;
        if (!EnumFromName(toggle->gameObject().name, speed)) {
            Log::Warning(toggle->gameObject().Path() + ": a text speed toggle must be named Normal, Fast or Instant");
            return;
        }
        SettingsCsv& table = SettingsCsv::GetCsv();
        // A repeated call for one change stops here: after Normal to Fast has been stored, a
        // second call finds Fast in the table and saves nothing.
        if (table.Settings().Speed() == speed) return;
        table.Settings().SetSpeed(speed);
        table.Save();
        // TextView types by its own textSpeed and does not read the table, so it needs the new
        // value as well.
        if (TextView* text = GameController::TheTextView()) text->textSpeed = speed;
        return;
    }
}

void SettingsView::onSliderValueChange() {
    if (!GameManager::PlayerInputOn()) return;
    kagi::Slider* slider = Slider.Get();
    SoundManager* sound = SoundManager::Instance();
    if (slider == nullptr || sound == nullptr) return;
    sound->SetMusicVolume(slider->Value());
}

void SettingsView::onClickClose() {
    if (!GameManager::PlayerInputOn()) return;
    SoundManager::PlaySelect();
    gameObject().SetActive(false);
    // The controls still exist on the hidden panel, so their values can be read after it closes.
    SaveSettings();
}

void SettingsView::onClickTitle() {
    if (!GameManager::PlayerInputOn()) return;
    SoundManager::PlaySelect();
    if (GameManager* manager = GameManager::Instance()) {
        manager->LoadScene(TITLE_SCENE, TITLE_FADE_OUT, TITLE_FADE_IN);
    } else {
        Log::Error(gameObject().Path() + ": SettingsView: no GameManager to change to " + TITLE_SCENE);
    }
    // Runs with or without a GameManager, so the settings are kept even when the scene cannot
    // change.
    SaveSettings();
}

void SettingsView::SaveSettings() {
    SettingsCsv& table = SettingsCsv::GetCsv();
    if (const kagi::Slider* slider = Slider.Get()) {
        table.Settings().MusicVolume = slider->Value();
    } else {
        Log::Warning(gameObject().Path() + ": SettingsView.Slider is not set; MusicVolume is kept");
    }
    // The result is ignored on purpose of the save below: without an "on" toggle the old
    // SoundEffect stays, and the volume is still written. The text speed needs no step here
    // because onTextSpeedSwitch has saved it.
    StoreSoundEffect();
    table.Save();
}

bool SettingsView::StoreSoundEffect() const {
    const Toggle* on = SoundOnToggle();
    if (on == nullptr) return false;
    SettingsCsv::GetCsv().Settings().SoundEffect = on->IsOn();
    return true;
}

Toggle* SettingsView::SoundOnToggle() const {
    for (const Handle<Toggle>& handle : Toggles) {
        Toggle* toggle = handle.Get();
        if (toggle != nullptr && toggle->gameObject().name == SOUND_ON_TOGGLE) return toggle;
    }
    Log::Warning(gameObject().Path() + ": SettingsView.Toggles has no toggle named \"" + SOUND_ON_TOGGLE +
                 "\"; SoundEffect is kept");
    return nullptr;
}

Toggle* SettingsView::SoundOffToggle() const {
    for (const Handle<Toggle>& handle : Toggles) {
        Toggle* toggle = handle.Get();
        // Any name other than "on" matches, so the order of Toggles matters if there are more than
        // two.
        if (toggle != nullptr && toggle->gameObject().name != SOUND_ON_TOGGLE) return toggle;
    }
    return nullptr;
}

bool SettingsView::OnKeyCommand(KeyCommand command) {
    if (command != KeyCommand::Back) return false;
    onClickClose();
    // Back counts as handled even when onClickClose did nothing because input is off.
    return true;
}

void SettingsView::Describe(TypeBuilder<SettingsView>& t) {
    t.Field("ToggleGroup", &SettingsView::ToggleGroup)
        .Field("Toggles", &SettingsView::Toggles)
        .Field("Slider", &SettingsView::Slider)
        .Field("TextSpeedToggles", &SettingsView::TextSpeedToggles)
        .Method("onToggleSwitch", &SettingsView::onToggleSwitch)
        .Method("onTextSpeedSwitch", &SettingsView::onTextSpeedSwitch)
        .Method("onSliderValueChange", &SettingsView::onSliderValueChange)
        .Method("onClickClose", &SettingsView::onClickClose)
        .Method("onClickTitle", &SettingsView::onClickTitle)
        .Method("SaveSettings", &SettingsView::SaveSettings);
}

}  // namespace kagi
