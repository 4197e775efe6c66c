#pragma once
// The stages to choose from on the title: when the resource folder holds
// more than one stage, a row of buttons, one per stage, each labelled with
// the stage's name from its title texts; the stage being played is marked.
// Choosing another plays it (its own saves, see StageAssets::Play) and
// opens the title again, now the chosen stage's. With one stage the row
// stays empty.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace kagi {

class StageChoice : public Component {
public:
    static constexpr const char* TITLE_SCENE = "TitleScene";
    static constexpr float FADE_SECONDS = 0.5f;  ///< fade out and in when the stage changes
    static constexpr float BUTTON_GAP = 20;      ///< between buttons, canvas units

    /// Builds the buttons side by side across its own rectangle (none when
    /// there is one stage).
    void Start() override;
    /// Plays stage `index` of StageAssets::List() and opens its title; does
    /// nothing while player input is off, for the stage in play, or past the list.
    void ChooseStage(int index);

    static void Describe(TypeBuilder<StageChoice>& t);

private:
    std::vector<std::string> stages_;  ///< the stages the buttons choose, in button order
};

}  // namespace kagi
