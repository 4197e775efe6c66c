#pragma once
// The small menu of the game screen: the menu button opens the settings
// panel, the hint button shows the hint of the first event not yet done.
//
// Hints come in two steps: a nudge, and, where the hint table gives one,
// the answer. A step already opened is shown at once. Otherwise the player is
// asked whether to watch a short rewarded video. While the video loads and
// plays the loading indicator is shown and the question stays open. After
// the reward the hint is marked as opened in the event table (saved), the
// question closes and the hint opens; if the video cannot be loaded the hint
// is shown anyway, without being marked. The nudge is marked in the
// event's IsOpenHint, the answer in its IsOpenHint2. The nudge's dialog
// offers the answer ("答えを見る", behind a second video the first time)
// when the event has one; without one it has the single "OK" as before. If the video fails to show or is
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
    static constexpr const char* ANSWER_QUESTION_TITLE = "答えを確認";
    static constexpr const char* ANSWER_QUESTION_MESSAGE = "短い動画を視聴して答えを確認しますか？";
    static constexpr const char* ANSWER_BUTTON = "答えを見る";
    static constexpr const char* CLOSE_BUTTON = "閉じる";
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
    /// The two steps of an event's hint.
    enum class HintStep { Nudge, Answer };

    /// Opens the dialog with the nudge of `e` (no title; "答えを見る" and
    /// "閉じる" when the event has an answer, else one "OK"); each
    /// backslash-n pair of the hint text becomes a line break; the hint counts
    /// as seen in this game (the settings' HintsSeen). Without a hint row for
    /// `e` the no-hint dialog opens (warning logged).
    void ShowHint(const Event& e);
    /// Opens the dialog with the answer of `e` (no title, one "OK"); it
    /// counts as seen. Without an answer, the nudge as ShowHint.
    void ShowAnswer(const Event& e);
    /// "答えを見る": closes the dialog, then the answer of the event
    /// `eventId` at once when it is open, else the question for the video.
    void OfferAnswer(const std::string& eventId);

    static void Describe(TypeBuilder<MenuView>& t);

private:
    struct HintRequest;

    /// Enabled and player input on.
    bool AcceptsClick() const;
    /// Opens the question whether to watch the video for step `step` of the hint of `eventId`.
    void AskForVideo(const std::string& eventId, HintStep step);
    /// "はい": shows the indicator, loads the video and starts the load's timeout.
    void WatchVideo(const std::string& eventId, HintStep step);
    /// Shows step `step` of the hint of `e`.
    void ShowStep(const Event& e, HintStep step);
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
    /// Adds `entry` to the settings' HintsSeen (saved) when it is not there.
    static void CountHintSeen(const std::string& entry);

    std::shared_ptr<HintRequest> hintRequest_;  ///< the latest press of "はい"; main loop only
};

}  // namespace kagi
