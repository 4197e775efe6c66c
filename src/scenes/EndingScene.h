#pragma once
// The ending scene: the title music, a review call after two seconds, and
// buttons back to the title, share, review and other apps. When the scene
// data gives a result label, it shows the time played and the number of
// hints used in the game just cleared (the settings' PlayTime and
// HintsSeen), as "プレイ時間　12分05秒\nヒント　3回".

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Text.h"

namespace kagi {

class EndingScene : public Component {
public:
    static constexpr const char* MUSIC = "bgm_title";
    static constexpr float REVIEW_DELAY_SECONDS = 2.0f;
    static constexpr float TITLE_FADE_SECONDS = 3.0f;  ///< both fades back to the title

    /// The result label. Optional scene data.
    Handle<Text> ResultText;

    /// The result text for `playSeconds` of play and `hints` hints:
    /// "プレイ時間　M分SS秒" (with "H時間" in front from an hour on, the
    /// seconds cut down to whole ones), a line feed, "ヒント　N回".
    static std::string ResultOf(float playSeconds, std::size_t hints);

    void Start() override;

    void OnClickTitle();
    void OnClickShare();
    void OnClickReview();
    void OnClickOtherApps();

    static void Describe(TypeBuilder<EndingScene>& t);
};

}  // namespace kagi
