#pragma once
// The title scene: start a new game (asking first when progress exists),
// continue, share, review and other apps. Initialises the ad SDK.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Button.h"

namespace kagi {

class TitleScene : public Component {
public:
    static constexpr const char* MAIN_SCENE = "MainScene";

    std::string LoadSceneName;  ///< not read: the title always loads "MainScene"
    std::string BGMName;        ///< title music clip name
    Handle<Button> continueButton;

    void Start() override;

    void OnClickStart();
    void OnClickContinue();
    void OnClickShare();
    void OnClickOtherApps();
    void OnClickReview();
    /// Clears the saved progress: marks every event not done (hint flags
    /// stay) and empties the item table, both saved as one step (ProgressSave),
    /// then clears the settings' LastView, PlayTime and HintsSeen and saves them.
    void InitializeData();

    static void Describe(TypeBuilder<TitleScene>& t);
};

/// A closable notice panel on the title.
class TitleSceneNotice : public Component {
public:
    /// Hides the notice's own object.
    void Close();
    static void Describe(TypeBuilder<TitleSceneNotice>& t);
};

}  // namespace kagi
