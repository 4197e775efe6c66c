#pragma once
// The small menu of the game screen: the menu button opens the settings
// panel, the hint button shows the hint of the first event not yet done.
//
// Hints: a hint already opened is shown at once. Otherwise the player is
// asked whether to watch a short rewarded video. While the video loads and
// plays the loading indicator is shown and the question stays open. After
// the reward the hint is marked as opened in the event table (saved), the
// question closes and the hint opens; if the video cannot be loaded the hint
// is shown anyway, without being marked. If the video fails to show or is
// closed before the reward, the indicator and the question go away and the
// hint stays locked. The same, with an error logged, when no "RewardedAd"
// answers: none in the scene, or its load not reported within the SDK's
// timeout (a later report is ignored). With every event done there is no
// hint, and a short dialog says so.
//
// The advertising SDK reports on its own thread, at any moment: the ad
// callbacks only append the next step to ActiveUtility's work queue, and
// every step (the video's show included, which looks up the ad object) runs
// on the main loop, on a later frame.
//
// The buttons do nothing while the menu is locked (IsEnable false) or the
// game manager's player input is off.

#include <functional>
#include <memory>
#include <string>

#include "data/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "screen/InterfaceView.h"
#include "screen/SettingsView.h"

namespace kagi {

class MenuView : public InterfaceView {
public:
    static constexpr const char* HINT_QUESTION_TITLE = "ヒントを確認";
    static constexpr const char* HINT_QUESTION_MESSAGE = "短い動画を視聴してヒントを確認しますか？";
    static constexpr const char* YES_BUTTON = "はい";
    static constexpr const char* NO_BUTTON = "いいえ";
    static constexpr const char* NO_HINT_TITLE = "ヒント";
    static constexpr const char* NO_HINT_MESSAGE = "ヒントはありません";
    /// How the hint table writes a line break inside a text: backslash, n.
    static constexpr const char* HINT_LINE_BREAK = "\\n";

    /// The settings panel. Scene data.
    Handle<kagi::SettingsView> SettingsView;

    /// Menu button: select sound, then shows the settings panel.
    void ClickMenu();
    /// Hint button: select sound, then the hint flow for the first event not yet done.
    void ClickHint();
    /// Opens the dialog with the hint of `e` (no title, one "OK" button); each
    /// backslash-n pair of the hint text becomes a line break. Without a hint
    /// row for `e` the no-hint dialog opens (warning logged).
    void ShowHint(const Event& e);

    static void Describe(TypeBuilder<MenuView>& t);

private:
    struct HintRequest;

    /// Enabled and player input on.
    bool AcceptsClick() const;
    /// Opens the question whether to watch the video for the hint of `eventId`.
    void AskForVideo(const std::string& eventId);
    /// "はい": shows the indicator, loads the video and starts the load's timeout.
    void WatchVideo(const std::string& eventId);
    /// An action for the SDK's thread that appends `step` on `request` to the work queue.
    static std::function<void()> Later(const std::shared_ptr<HintRequest>& request, void (*step)(HintRequest&));
    // Main loop: the steps after the reports.
    static void OnVideoLoaded(const std::shared_ptr<HintRequest>& request, bool loaded);
    static void ShowUnmarkedHint(HintRequest& request);
    static void OpenEarnedHint(HintRequest& request);
    static void CleanUpWithoutReward(HintRequest& request);
    static void GiveUpIfNotLoaded(HintRequest& request);
    static void GiveUp(HintRequest& request, const std::string& why);
    static void ShowHintOf(HintRequest& request);

    std::shared_ptr<HintRequest> hintRequest_;  ///< the latest press of "はい"; main loop only
};

}  // namespace kagi
