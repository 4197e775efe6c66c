#pragma once
// The ending scene: the title music, a review call after two seconds, and
// buttons back to the title, share, review and other apps.

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class EndingScene : public Component {
public:
    static constexpr const char* MUSIC = "bgm_title";
    static constexpr float REVIEW_DELAY_SECONDS = 2.0f;
    static constexpr float TITLE_FADE_SECONDS = 3.0f;  ///< both fades back to the title

    void Start() override;

    void OnClickTitle();
    void OnClickShare();
    void OnClickReview();
    void OnClickOtherApps();

    static void Describe(TypeBuilder<EndingScene>& t);
};

}  // namespace kagi
