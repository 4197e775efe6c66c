/*
 * Fills the title's row with one button per stage and changes the stage in play when a button is
 * clicked. Start keeps the stage list in stages_, builds each button as scene data and hands it to
 * SceneBuilder; the click callback carries only the button's index. ChooseStage looks that index
 * up in stages_ again, so the list must keep its order once the buttons exist. It switches the
 * stage first and reloads the title scene only after that has succeeded.
 */
#include "scenes/StageChoice.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/StageAssets.h"
#include "scenes/StageBuilder.h"

namespace kagi {
namespace {

constexpr const char* BUTTON_PICTURE = "Sprites/Common/popup_button";
constexpr const char* CHOSEN_COLOUR = "#ffeb04";
constexpr const char* OTHER_COLOUR = "#dfe9ef";
constexpr const char* LABEL_COLOUR = "#1d2a33";
constexpr int LABEL_FONT = 40;

/// A stage's name as its title shows it; its folder's name when it has none.
std::string TitleOf(const std::string& stage) {
    const std::string file = std::string(StageAssets::STAGES) + "/" + stage + "/" + StageAssets::STAGE_FILE;
    const std::string* text = Resources::LoadText(file);
    if (text == nullptr) return stage;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is no object,
    // so a stage file that cannot be parsed falls back to the folder's name just like one without
    // a title.
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("title") || !parsed["title"].is_object()) return stage;
    const std::string name = parsed["title"].value("name", "");
    return name.empty() ? stage : name;
}

// Both anchors and the pivot sit at the same corner of the row, so x is the plain distance from
// the row's edge to the button's. The label stretches over the whole button and takes no raycasts,
// which leaves the touch to the button's own image.
nlohmann::json ButtonData(int index, float x, float width, float height, const std::string& label, bool chosen) {
    return {{"name", "Stage" + std::to_string(index)},
            {"components",
             nlohmann::json::array(
                 {{{"type", "RectTransform"},
                   {"anchorMin", {0, 0}},
                   {"anchorMax", {0, 0}},
                   {"pivot", {0, 0}},
                   {"anchoredPosition", {x, 0}},
                   {"sizeDelta", {width, height}}},
                  {{"type", "Image"}, {"sprite", BUTTON_PICTURE}, {"color", chosen ? CHOSEN_COLOUR : OTHER_COLOUR}},
                  {{"type", "Button"}, {"targetGraphic", "."}}})},
            {"children",
             nlohmann::json::array({{{"name", "Label"},
                                     {"components", nlohmann::json::array({{{"type", "RectTransform"},
                                                                            {"anchorMin", {0, 0}},
                                                                            {"anchorMax", {1, 1}},
                                                                            {"sizeDelta", {0, 0}}},
                                                                           {{"type", "Text"},
                                                                            {"text", label},
                                                                            {"fontSize", LABEL_FONT},
                                                                            {"color", LABEL_COLOUR},
                                                                            {"alignment", "MiddleCenter"},
                                                                            {"raycastTarget", false}}})}}})}};
}

}  // namespace

void StageChoice::Start() {
    stages_ = StageAssets::List();
    if (stages_.size() < 2) return;
    const std::string playing = StageAssets::Selected();
    const RectTransform* row = gameObject().GetComponent<RectTransform>();
    if (row == nullptr) return;
    const float count = static_cast<float>(stages_.size());
    // The gaps are taken off before the width is shared out: with a row 640 wide and three stages,
    // (640 - 20 * 2) / 3 gives 200, and the buttons start at 0, 220 and 440.
    const float width = (row->SizeDelta().x - BUTTON_GAP * (count - 1)) / count;
    Handle<StageChoice> self(this);
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        const int index = static_cast<int>(i);
        const float x = static_cast<float>(i) * (width + BUTTON_GAP);
        const nlohmann::json data = ButtonData(index, x, width, row->SizeDelta().y, TitleOf(stages_[i]),
                                               stages_[i] == playing);
        GameObject* button = SceneBuilder::Instantiate(world(), data, "StageChoice", &gameObject());
        Button* control = button != nullptr ? button->GetComponent<Button>() : nullptr;
        if (control == nullptr) continue;
        // The callback holds a Handle and asks it at click time, so ChooseStage is called only if
        // the component can still be reached then.
        control->onClickActions.push_back([self, index] {
            if (StageChoice* choice = self.Get()) choice->ChooseStage(index);
        });
    }
}

void StageChoice::ChooseStage(int index) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->EnablePlayerInput) return;
    if (index < 0 || static_cast<std::size_t>(index) >= stages_.size()) return;
    if (stages_[static_cast<std::size_t>(index)] == StageAssets::Selected()) return;
    std::string why;
    // Play comes before the sound and the fade: when it fails, its reason is logged and the title
    // stays as it is, with no scene load begun.
    if (!StageAssets::Play(stages_[static_cast<std::size_t>(index)], why)) {
        Log::Warning(gameObject().Path() + ": StageChoice: " + why);
        return;
    }
    SoundManager::PlaySelect();
    manager->LoadScene(TITLE_SCENE, FADE_SECONDS, FADE_SECONDS);
}

void StageChoice::Describe(TypeBuilder<StageChoice>& t) { t.Method("ChooseStage", &StageChoice::ChooseStage); }

}  // namespace kagi
