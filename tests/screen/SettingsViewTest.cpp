// The settings panel: the saved settings put into the controls, live music
// volume, saving on the effect switch and when the panel is left, the way
// back to the title, and nothing while player input is off.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/ManagerFixture.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "data/CsvCache.h"
#include "data/SettingsCsv.h"
#include "engine/storage/Storage.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screen/GameController.h"
#include "screen/SettingsView.h"
#include "screen/TextView.h"

namespace kagi::test {
namespace {

// Saving is tested by whether the Settings file exists and by what it holds after a fresh load. A
// test first changes the cached settings if it needs to, then calls BuildPanel, which wires
// toggles and slider to the view while the panel is inactive, and then Open, which activates it
// and runs a frame. Player actions reach the view through the controls' change lists or by direct
// calls of its click handlers. Saved drops the cache before reading, so values that were changed
// only in memory do not count as saved.
class SettingsViewTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        world().CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
        Spawn("Prefabs/SoundManager");
        Spawn("Prefabs/ScreenManager");
        manager = &world().CreateObject("GameManager").AddComponent<GameManager>();
    }

    /// Builds the panel, hidden, as the scene has it; Open() shows it.
    void BuildPanel() {
        GameObject& panel = world().CreateObject("SettingsPanel");
        // The panel goes inactive before the view is added, so the view first becomes active in
        // Open, when its toggles, group and slider are all in place.
        panel.SetActive(false);
        view = &panel.AddComponent<SettingsView>();
        auto& group = panel.AddComponent<ToggleGroup>();
        view->ToggleGroup.Reset(&group);
        for (const char* name : {"on", "off"}) {
            Toggle& toggle = world().CreateObject(name, &panel).AddComponent<Toggle>();
            // The name is a plain character pointer, so it is wrapped in a string to compare the
            // text and not the address. The state is set before the change action is added, so
            // building the panel reports nothing to the view.
            toggle.SetIsOn(std::string(name) == "on");  // the scene selects "on"
            toggle.SetGroup(&group);
            // The scene binds both toggles' changes to the panel.
            toggle.onValueChangedActions.push_back([this](bool) { view->onToggleSwitch(); });
            view->Toggles.emplace_back(&toggle);
        }
        slider = &world().CreateObject("Slider", &panel).AddComponent<Slider>();
        slider->onValueChangedActions.push_back([this](float) { view->onSliderValueChange(); });
        view->Slider.Reset(slider);
    }
    void Open() {
        view->gameObject().SetActive(true);
        Frame();
    }
    Toggle& TheToggle(const char* name) { return *view->gameObject().Find(name)->GetComponent<Toggle>(); }
    /// The settings as the saved file has them (the table loaded anew).
    Settings Saved() {
        // Without the reset GetCsv would hand back the table in memory, and a setting that never
        // reached the file would look saved.
        CsvCache::Reset();
        return SettingsCsv::GetCsv().Settings();
    }

    GameManager* manager = nullptr;
    SettingsView* view = nullptr;
    Slider* slider = nullptr;
};

TEST_F(SettingsViewTest, OpeningPutsTheSavedSettingsIntoTheControls) {
    Settings& settings = SettingsCsv::GetCsv().Settings();
    // These values are changed only in the cached table and not saved, so the later check that no
    // file exists still tells whether opening the panel wrote one.
    settings.MusicVolume = 0.3f;
    settings.SoundEffect = false;
    BuildPanel();
    Open();
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    EXPECT_FALSE(TheToggle("on").IsOn());
    EXPECT_TRUE(TheToggle("off").IsOn()) << "one of the pair stays selected";
    EXPECT_FALSE(Storage::Exists("Settings")) << "opening saves nothing";
}

TEST_F(SettingsViewTest, ClosingWithVolumeAndEffectsOffSavesBothAndHidesThePanel) {
    BuildPanel();
    Open();
    ASSERT_TRUE(TheToggle("on").IsOn());
    // SetValue does not run the change actions, so the new volume can reach the settings only when
    // onClickClose reads the slider.
    slider->SetValue(0.4f);
    TheToggle("off").SetIsOn(true);  // code-set values report nothing: no save yet
    EXPECT_FALSE(Storage::Exists("Settings"));
    MarkAudio();
    view->onClickClose();
    EXPECT_FALSE(view->gameObject().ActiveSelf());
    ASSERT_FALSE(AudioSinceMark().empty());
    EXPECT_EQ(AudioSinceMark().front().clip, "se_select");
    const Settings saved = Saved();
    EXPECT_FLOAT_EQ(saved.MusicVolume, 0.4f);
    EXPECT_FALSE(saved.SoundEffect);
}

TEST_F(SettingsViewTest, EffectSwitchSavesAtOnceAndTheSliderOnlySetsTheMusic) {
    BuildPanel();
    Open();
    // Music has to be playing at a volume other than the expected one: the press moves it from 0.7
    // to 0.5, which shows that the slider's change reached the sound manager.
    SoundManager::Instance()->PlayMusicWithVolume("bgm_main", 0.7f);
    PointerEvent press;
    press.position = {540.0f, 0.0f};  // the middle of the track
    slider->OnPointerDown(press);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->MusicVolume(), 0.5f);
    EXPECT_FALSE(Storage::Exists("Settings")) << "the volume is saved when the panel is left";

    // A click, unlike SetIsOn, runs the change actions. It selects "off", the group deselects
    // "on", and the view saves within the same call.
    TheToggle("off").OnPointerClick(PointerEvent{});
    ASSERT_FALSE(TheToggle("on").IsOn());
    const Settings saved = Saved();
    EXPECT_FALSE(saved.SoundEffect);
    // The slider stands at 0.5 here, yet the file holds 1.0: the slider's value must not slip into
    // the save that the effect switch makes.
    EXPECT_FLOAT_EQ(saved.MusicVolume, 1.0f) << "the effect switch saves only the switch";
}

TEST_F(SettingsViewTest, TextSpeedTogglesShowTheSavedSpeedAndAChoiceAppliesAndSavesAtOnce) {
    SettingsCsv::GetCsv().Settings().SetSpeed(TextSpeed::Fast);
    BuildPanel();
    // The speed toggles are added while the panel is still inactive, so Open finds them when it
    // puts the saved speed into the controls.
    GameObject& speeds = world().CreateObject("Speeds", &view->gameObject());
    auto& group = speeds.AddComponent<ToggleGroup>();
    for (const char* name : {"Normal", "Fast", "Instant"}) {
        Toggle& toggle = world().CreateObject(name, &speeds).AddComponent<Toggle>();
        toggle.SetIsOn(std::string(name) == "Normal");  // the scene selects the first
        toggle.SetGroup(&group);
        toggle.onValueChangedActions.push_back([this](bool) { view->onTextSpeedSwitch(); });
        // The position in this list decides the speed a toggle stands for: 0 is Normal, 1 is Fast
        // and 2 is Instant. The checks below use the same indices.
        view->TextSpeedToggles.emplace_back(&toggle);
    }
    TextView& text = world().CreateObject("TextWindow").AddComponent<TextView>();
    // The view reaches the text window through the game controller, so this handle must be set
    // before a speed is chosen.
    world().CreateObject("GameController").AddComponent<GameController>().TextView = Handle<TextView>(&text);
    Open();
    Toggle& normal = *view->TextSpeedToggles[0].Get();
    EXPECT_TRUE(view->TextSpeedToggles[1].Get()->IsOn()) << "Fast, as saved";
    EXPECT_FALSE(normal.IsOn());
    EXPECT_FALSE(Storage::Exists("Settings")) << "opening saves nothing";

    view->TextSpeedToggles[2].Get()->OnPointerClick(PointerEvent{});
    EXPECT_EQ(Saved().Speed(), TextSpeed::Instant);
    EXPECT_EQ(text.textSpeed, TextSpeed::Instant) << "the window takes it at once";
}

TEST_F(SettingsViewTest, TitleButtonChangesSceneBehindFadesAndSaves) {
    BuildPanel();
    Open();
    slider->SetValue(0.25f);
    view->onClickTitle();
    // No frame runs after the click, so both the end of player input and the save happen in the
    // call itself, before any fade has had time to run.
    EXPECT_FALSE(manager->EnablePlayerInput) << "the scene change has begun";
    EXPECT_FLOAT_EQ(Saved().MusicVolume, 0.25f);
}

TEST_F(SettingsViewTest, HandlersDoNothingWhilePlayerInputIsOff) {
    BuildPanel();
    Open();
    manager->EnablePlayerInput = false;
    SoundManager::Instance()->PlayMusicWithVolume("bgm_main", 0.7f);
    // Both controls are given values that differ from the playing music and the stored settings,
    // and the handlers are then called by hand. A handler that missed the input check would show
    // up as a volume of 0.2, a closed panel or a written file.
    slider->SetValue(0.2f);
    view->onSliderValueChange();
    TheToggle("off").SetIsOn(true);
    view->onToggleSwitch();
    view->onClickClose();
    view->onClickTitle();
    EXPECT_FLOAT_EQ(SoundManager::Instance()->MusicVolume(), 0.7f);
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    EXPECT_FALSE(Storage::Exists("Settings"));
}

}  // namespace
}  // namespace kagi::test
