// The main scene's game screen played through the real binary: looking
// around the room, the close-up, the back button, the text window, the
// settings panel and the hint flow in every ad mode.
#include <gtest/gtest.h>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

// Enters the main scene, closes the interstitial and waits for the loading
// indicator (6 s) to go, so the screen takes touches.
std::string Enter(const std::string& extra) {
    const bool interstitial = extra.find("--ads fail") == std::string::npos;
    return std::string("scene MainScene\n"
                       "wait 2\n") +
           (interstitial ? "press-label \"閉じる\"\n" : "expect-ad none\n") +
           "wait 4.2\n"
           "expect ViewController.CurrentView.DisplayName == \"黒板\"\n";
}

class GameScreenTest : public ::testing::Test {
protected:
    RunResult Run(const std::string& script, const std::string& extra = "") {
        WriteFile(temp.path() / "script.txt", Enter(extra) + script);
        return RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" +
                           (temp.path() / "script.txt").string() + "' " + extra,
                       temp.path());
    }
    TempFolder temp;
};

TEST_F(GameScreenTest, MainViewsScrollInStepsAndHandOverToTheirNeighbours) {
    RunResult r = Run(
        "expect Front:MainView.divideNum == 2\n"
        "expect Front:MainView.currentPosition == 1\n"
        "expect Left:Button.gameObject.activeSelf == true\n"
        "press ClickRightButton\n"
        "expect Front:MainView.currentPosition == 2\n"
        "expect Picture:RectTransform.anchoredPosition.x == -1620\n"
        "expect Right:Button.gameObject.activeSelf == true\n"  // shown: a linked view waits at the right end
        "press ClickRightButton\n"
        "expect ViewController.CurrentView.DisplayName == \"教室の後ろ\"\n"
        "expect Back:MainView.currentPosition == 0\n"
        "expect GameController.DisableInterfaceViewsDictionary == []\n"  // a hand-over takes no lock
        "press ClickLeftButton\n"
        "expect ViewController.CurrentView.DisplayName == \"黒板\"\n"
        "expect Front:MainView.currentPosition == 2\n"
        "press ClickLeftButton\n"
        "press ClickLeftButton\n"
        "expect Front:MainView.currentPosition == 0\n"
        "expect Picture:RectTransform.anchoredPosition.x == 0\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameScreenTest, CloseUpOpensFromItsHotSpotAndTheBackButtonReturns) {
    RunResult r = Run(
        "expect Operation:OperationView.BackButton.gameObject.activeSelf == false\n"  // no back on the first view
        "tap 540 1100\n"                                                             // the teacher's desk
        "expect Operation:OperationView.IsEnable == false\n"                         // locked while it opens
        "tap 540 470\n"                                                              // ignored during the transition
        "wait 0.5\n"
        "expect TextWindow:TextView.isStartText == false\n"
        "expect ViewController.CurrentView.DisplayName == \"教卓\"\n"
        "expect ViewName:Text.text == \"教卓\"\n"
        "expect Operation:OperationView.IsEnable == true\n"
        "expect Operation:OperationView.LeftButton.gameObject.activeSelf == false\n"
        "expect Front:MainView.IsEnabledEventObjects == false\n"
        "press ClickBackButton\n"
        "wait 0.5\n"
        "expect ViewController.CurrentView.DisplayName == \"黒板\"\n"
        "expect Front:MainView.IsEnabledEventObjects == true\n"
        "expect Front:MainView.currentPosition == 1\n"
        "expect Operation:OperationView.LeftButton.gameObject.activeSelf == true\n"
        "expect DeskCloseUp:SpotView.gameObject.activeSelf == false\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameScreenTest, BackButtonFollowsTheLinkedBackViewBehindAFade) {
    RunResult r = Run(
        "press ClickRightButton\n"
        "press ClickRightButton\n"
        "expect ViewController.CurrentView.DisplayName == \"教室の後ろ\"\n"
        "press ClickBackButton\n"
        "wait 0.5\n"
        "expect Operation:OperationView.IsEnable == false\n"
        "expect ViewController.CurrentView.DisplayName == \"教室の後ろ\"\n"
        "wait 1\n"
        "expect ViewController.CurrentView.DisplayName == \"黒板\"\n"
        "expect Front:MainView.currentPosition == 1\n"
        "wait 1\n"
        "expect Operation:OperationView.IsEnable == true\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameScreenTest, TextWindowTypesPausesAtLineFeedsAndTurnsPages) {
    RunResult r = Run(
        "tap 540 600\n"  // the blackboard: two pages, the first with a line feed
        "wait 0.2\n"
        "expect TextWindow:TextView.isStartText == true\n"
        "expect EventDetector.IsEnable == false\n"
        "expect Operation:OperationView.IsEnable == false\n"
        "expect MenuView.IsEnable == true\n"
        "wait 1.2\n"
        "expect TextWindow:TextView.isLineChange == true\n"
        "expect Text:Text.visibleCharacters == 13\n"  // the first line and its line feed
        "wait 1\n"
        "expect Text:Text.visibleCharacters == 13\n"  // waits for a touch
        "tap 540 1600\n"
        "wait 1\n"
        "expect TextWindow:TextView.IsCompleteDisplayText == true\n"
        "expect Text:Text.text == \"黒板に数式が書いてある。\\n「1 + 2 × 3 = ?」\"\n"
        "tap 540 1600\n"
        "wait 0.2\n"
        "expect TextWindow:TextView.currentLine == 2\n"
        "wait 1\n"
        "expect Text:Text.text == \"かけ算が先だったはず……。\"\n"
        "tap 540 1600\n"
        "wait 0.3\n"
        "expect TextWindow:TextView.isStartText == false\n"
        "expect TextWindow:TextView.gameObject.activeSelf == false\n"
        "expect EventDetector.IsEnable == true\n"
        "expect Operation:OperationView.IsEnable == true\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameScreenTest, SettingsAreSavedWhenThePanelCloses) {
    RunResult r = Run(
        "press ClickMenu\n"
        "wait 0.2\n"
        "expect Settings:SettingsView.gameObject.activeSelf == true\n"
        "tap 644 900\n"  // the music slider at 0.4
        "expect SoundManager.MusicVolume == 0.4\n"
        "tap 825 730\n"  // the "off" toggle
        "expect on:Toggle.gameObject.activeSelf == true\n"
        "press onClickClose\n"
        "wait 0.2\n"
        "expect Settings:SettingsView.gameObject.activeSelf == false\n"
        "expect-file Settings contains \"1,False,0.4\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameScreenTest, HintAfterTheRewardedVideoIsMarkedAndSavedFirst) {
    RunResult r = Run(
        "press ClickHint\n"
        "wait 0.2\n"
        "expect Popup:Popup.TitleText.text == \"ヒントを確認\"\n"
        "press-label \"はい\"\n"
        "wait 1.5\n"
        "expect-ad rewarded\n"
        "wait 5.5\n"
        "expect-file Event contains \"e1001,False,True\"\n"
        "press-label \"閉じる\"\n"
        "wait 0.3\n"
        "expect Popup:Popup.MessageText.text contains \"教卓\"\n"
        "press-label \"OK\"\n"
        "wait 0.2\n"
        "press ClickHint\n"  // unlocked: shown again without asking
        "wait 0.2\n"
        "expect Popup:Popup.MessageText.text contains \"教卓\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameScreenTest, HintWhenTheVideoFailsToLoadIsShownUnmarked) {
    RunResult r = Run(
        "press ClickHint\n"
        "wait 0.2\n"
        "press-label \"はい\"\n"
        "wait 1.5\n"
        "expect-ad none\n"
        "expect Popup:Popup.MessageText.text contains \"教卓\"\n",
        "--ads fail");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("e1001,False,True"), std::string::npos);
}

TEST_F(GameScreenTest, HintVideoClosedBeforeTheRewardLeavesNothingOnScreen) {
    RunResult r = Run(
        "press ClickHint\n"
        "wait 0.2\n"
        "press-label \"はい\"\n"
        "wait 5\n"
        "expect-ad none\n"
        "expect Popup:Popup.gameObject.activeSelf == false\n"
        "expect Indicator:RectTransform.gameObject.activeSelf == false\n"
        "expect GameManager.EnablePlayerInput == true\n",
        "--ads noreward");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace kagi::test
