#pragma once
// The settings panel: sound effects on or off (two exclusive toggles; the
// one whose object is named "on" carries the setting), the music volume
// slider (applied live, saved when the panel is left) and the way back to
// the title, and, when the scene data gives them, the text speed toggles
// (one per speed, each object named after its speed: "Normal", "Fast",
// "Instant"). The settings are the first row of the settings table; they are
// saved when the effect switch or the text speed changes and when the panel
// is left. A new text speed applies to the text window at once. The
// panel keeps no state of its own: the controls are its state between saves.
//
// Every handler does nothing while the game manager's player input is off.
// The back key closes the panel as its close button does.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/KeyCommand.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace kagi {

class SettingsView : public Component, public IKeyCommandHandler {
public:
    /// Name of the toggle object that means "sound effects on".
    static constexpr const char* SOUND_ON_TOGGLE = "on";
    /// The title scene and the fades of the way back to it, seconds.
    static constexpr const char* TITLE_SCENE = "TitleScene";
    static constexpr float TITLE_FADE_OUT = 2.0f;
    static constexpr float TITLE_FADE_IN = 2.0f;

    /// Makes the two sound-effect toggles exclusive. Scene data.
    Handle<kagi::ToggleGroup> ToggleGroup;
    /// The sound-effect toggles; one is named SOUND_ON_TOGGLE. Scene data.
    std::vector<Handle<Toggle>> Toggles;
    /// Music volume, 0 to 1. Scene data.
    Handle<kagi::Slider> Slider;
    /// The text speed toggles, each named after a kagi::TextSpeed (exclusive
    /// in a group of their own). Optional scene data: none, no text speed here.
    std::vector<Handle<Toggle>> TextSpeedToggles;

    /// A toggle changed: stores whether the "on" toggle is selected as the
    /// SoundEffect setting and saves the settings table.
    void onToggleSwitch();
    /// A text speed toggle changed: the selected one's speed becomes the
    /// TextSpeed setting (saved) and the text window's speed.
    void onTextSpeedSwitch();
    /// The slider moved: sets the music volume to its value at once (not saved).
    void onSliderValueChange();
    /// Close button: select sound, hide the panel, SaveSettings().
    void onClickClose();
    /// Title button: select sound, change to the title scene behind a 2 s
    /// fade-out and a 2 s fade-in, SaveSettings().
    void onClickTitle();
    /// Stores the slider's value as MusicVolume and the "on" toggle as
    /// SoundEffect, then saves the settings table.
    void SaveSettings();

    /// Back: onClickClose() (saving as the close button does); true. Other commands: false.
    bool OnKeyCommand(KeyCommand command) override;

    /// Puts the saved settings into the controls: the slider to MusicVolume,
    /// and the "on" toggle, if it is selected now, to SoundEffect; selects the
    /// text speed toggle of the saved TextSpeed.
    void Start() override;

    static void Describe(TypeBuilder<SettingsView>& t);

private:
    /// The first toggle of Toggles named SOUND_ON_TOGGLE, or null (warning logged).
    Toggle* SoundOnToggle() const;
    /// The first toggle of Toggles not named SOUND_ON_TOGGLE, or null.
    Toggle* SoundOffToggle() const;
    /// Writes the "on" toggle's state into the settings row; false when there is no such toggle.
    bool StoreSoundEffect() const;
    /// Selects the text speed toggle named after the saved speed (warning when there is none).
    void ShowTextSpeed() const;
};

}  // namespace kagi
