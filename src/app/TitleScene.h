#pragma once
// The title scene: start a new game (asking first when progress exists),
// continue, share, review and other apps. Initialises the ad SDK.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"

namespace kagi {

class TitleScene : public Component {
public:
    static constexpr const char* MAIN_SCENE = "MainScene";

    std::string LoadSceneName;   ///< not read: the title always loads "MainScene"
    std::string BGMName;         ///< title music clip name
    Handle<Button> continueButton;

    /// Title and message of the notice shown once per run when the data
    /// folder cannot be written.
    static constexpr std::string_view SAVE_NOTICE_TITLE = "データを保存できません";
    static constexpr std::string_view SAVE_NOTICE_MESSAGE = "保存先に書き込めないため、進行状況は保存されません。";

    void Start() override;

    void OnClickStart();
    void OnClickContinue();
    void OnClickShare();
    void OnClickOtherApps();
    void OnClickReview();
    /// Clears the saved progress: marks every event not done (hint flags
    /// stay) and empties the item table, both saved as one step (ProgressSave).
    void InitializeData();

    static void Describe(TypeBuilder<TitleScene>& t);

private:
    // Shows the notice (first title of the run only) when saving cannot work.
    static void WarnIfProgressCannotBeSaved();
};

/// A closable notice panel on the title.
class TitleSceneNotice : public Component {
public:
    /// Hides the notice's own object.
    void Close();
    static void Describe(TypeBuilder<TitleSceneNotice>& t);
};

}  // namespace kagi
