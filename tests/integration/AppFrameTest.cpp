// The title, main frame and ending scenes played through the real binary on
// the bundled assets, as a player would: presses go through the pointer path.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

// Plays short scripts against the game binary and judges them by exit code, output and saved
// files. A test may first write tables with SaveProgress; Run then stores the script in the
// temporary folder and starts the game on it. Expectations inside the script decide the exit code,
// those after it look at what the game left behind. The temporary folder is new for each test but
// shared by the runs within it. LABELLED_LOAD counts frames, so it has to follow directly on the
// press that starts the load.
class AppFrameTest : public ::testing::Test {
protected:
    // A second Run overwrites the script but keeps the data folder, so it starts from whatever the
    // first one saved.
    RunResult Run(const std::string& script, const std::string& extra = "") {
        WriteFile(temp.path() / "script.txt", script);
        return RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" +
                           (temp.path() / "script.txt").string() + "' " + extra,
                       temp.path());
    }
    // The game keeps its tables in "kagi" under the folder handed to RunKagi, so files put here
    // before a run are the ones it loads.
    std::filesystem::path DataFolder() const { return temp.path() / "kagi"; }
    // A saved event table with one event done, and one item held.
    void SaveProgress() {
        std::filesystem::create_directories(DataFolder());
        // e1001 is done and has its first hint open, which lets a test tell undoing the event from
        // wiping its whole row.
        WriteFile(DataFolder() / "Event",
                  "\xEF\xBB\xBFId,IsDone,IsOpenHint,IsOpenHint2\ne1001,True,True,False\ne1002,False,False,False");
        WriteFile(DataFolder() / "Item", "\xEF\xBB\xBFId,Name,State\ni1011,鍵,0");
    }
    TempFolder temp;
};

// The labelled load into the main scene, counted in frames from the press
// that started it (the last frame a press runs): the label after the 1 s
// fade-out, "Loading...99%" held 0.5 s, input off until the 1 s fade-in ends.
constexpr const char* LABELLED_LOAD =
    "expect GameManager.EnablePlayerInput == false\n"
    "frames 59\n"
    "expect ScreenText:Text.gameObject.activeSelf == false\n"
    "frames 1\n"
    "expect ScreenText:Text.text == \"Loading...0%\"\n"
    "expect ScreenText:Text.gameObject.activeSelf == true\n"
    "wait-until ScreenText:Text.text == \"Loading...99%\" 5\n"
    "expect GameManager.EnablePlayerInput == false\n"
    "frames 29\n"
    "expect ScreenText:Text.gameObject.activeSelf == true\n"
    "frames 1\n"
    "expect ScreenText:Text.gameObject.activeSelf == false\n"
    "frames 59\n"
    "expect GameManager.EnablePlayerInput == false\n"
    "frames 1\n"
    "expect GameManager.EnablePlayerInput == true\n";

TEST_F(AppFrameTest, FirstRunStartGoesStraightToTheLabelledLoad) {
    // std::string starts the sum because LABELLED_LOAD is a plain pointer, and two of those cannot
    // be added.
    RunResult r = Run(std::string("wait 0.5\n"
                                  "expect ContinueButton:Button.interactable == false\n"
                                  "press OnClickStart\n") +
                      LABELLED_LOAD +
                      "expect-log \"New\"\n"
                      "expect Main:MainScene.BGMName == \"bgm_main\"\n"
                      "expect SoundManager.MusicVolume == 0.7\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Event")) << "no dialog, no reset: nothing saved";
}

TEST_F(AppFrameTest, StartWithProgressAsksAndCancelRestoresInput) {
    SaveProgress();
    // Input is off while the dialog is open and back on after the cancel, and e1001 stays done:
    // asking alone changes nothing.
    RunResult r = Run(
        "wait 0.5\n"
        "expect ContinueButton:Button.interactable == true\n"
        "press OnClickStart\n"
        "wait 0.2\n"
        "expect Popup:Popup.gameObject.activeSelf == true\n"
        "expect Popup:Popup.TitleText.text == \"進行中のデータがあります\"\n"
        "expect Popup:Popup.MessageText.text == \"最初から始めてもよろしいですか？\"\n"
        "expect GameManager.EnablePlayerInput == false\n"
        "press-label \"キャンセル\"\n"
        "wait 0.2\n"
        "expect Popup:Popup.gameObject.activeSelf == false\n"
        "expect GameManager.EnablePlayerInput == true\n"
        "expect-file Event contains \"e1001,True\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AppFrameTest, StartWithProgressYesClearsAndSavesBothTables) {
    SaveProgress();
    // The columns to be reset start away from their fresh values, so the change shows: Classroom2
    // becomes Classroom1, 1200 becomes 0 and the seen hints become empty. False, 0.5 and Fast are
    // the player's settings and must come through unchanged.
    WriteFile(DataFolder() / "Settings",
              "\xEF\xBB\xBFId,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen\n"
              "1,False,0.5,Fast,Canvas/Game/ViewArea/Classroom2/Front,1200,e1017/e1017:2");
    // The load waits for the answer, so its frames count from "はい". e1001 goes from
    // True,True,False to False,True,False: the event is undone, its opened hint stays.
    RunResult r = Run(std::string("wait 0.5\n"
                                  "press OnClickStart\n"
                                  "wait 0.2\n"
                                  "press-label \"はい\"\n") +
                      LABELLED_LOAD +
                      "expect GameManager.LoadType == \"New\"\n"
                      "expect-file Event contains \"e1001,False,True,False\"\n"
                      "expect-file Settings contains \"1,False,0.5,Fast,Canvas/Game/ViewArea/Classroom1/Front,0,\"\n"
                      "expect-log \"New\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Compared whole, so a leftover row or even a line break at the end fails.
    auto item = ReadFileText(DataFolder() / "Item");
    EXPECT_EQ(item, "\xEF\xBB\xBFId,Name,State") << "the item table is empty: the header alone";
}

TEST_F(AppFrameTest, StartDialogAnswersTheBackAndSubmitKeys) {
    SaveProgress();
    // Two dialogs in one run: Escape leaves e1001 done and input on, Return begins a new game. The
    // checks after the last key come without a wait, so closing the dialog and saving the cleared
    // table must already have happened.
    RunResult r = Run(
        "wait 0.5\n"
        "key Return\n"  // no dialog: nothing to submit
        "expect GameManager.EnablePlayerInput == true\n"
        "press OnClickStart\n"
        "wait 0.2\n"
        "expect Popup:Popup.TitleText.text == \"進行中のデータがあります\"\n"
        "key Escape\n"  // the last button: キャンセル
        "wait 0.2\n"
        "expect Popup:Popup.gameObject.activeSelf == false\n"
        "expect GameManager.EnablePlayerInput == true\n"
        "expect-file Event contains \"e1001,True\"\n"
        "press OnClickStart\n"
        "wait 0.2\n"
        "key Return\n"  // the first button: はい
        "expect Popup:Popup.gameObject.activeSelf == false\n"
        "expect GameManager.EnablePlayerInput == false\n"
        "expect GameManager.LoadType == \"New\"\n"
        "expect-file Event contains \"e1001,False\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AppFrameTest, ContinueSetsTheLoadTypeAndTheMainSceneLogsIt) {
    SaveProgress();
    // No dialog comes up, so the load counts from OnClickContinue itself. e1001 is still True at
    // the end, unlike after a new game.
    RunResult r = Run(std::string("wait 0.5\n"
                                  "press OnClickContinue\n") +
                      LABELLED_LOAD +
                      "expect GameManager.LoadType == \"Continue\"\n"
                      "expect-log \"Continue\"\n"
                      "expect-file Event contains \"e1001,True\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AppFrameTest, GameClearLeadsToTheEndingAndItsTitleButtonBack) {
    // The steps and their checks are in the walkthrough script; only its outcome is judged here.
    RunResult r = RunWalkthrough("game_clear_to_ending_and_back.txt", temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AppFrameTest, ShareSendsTheStoreLinkOfThePlatform) {
    // One script serves both runs, so only the platform option can account for the link being in
    // one output and absent from the other.
    const char* script =
        "wait 0.5\n"
        "press OnClickShare\n"
        "expect-log \"脱出ゲームで遊ぼう！\"\n";
    RunResult android = Run(script, "--platform android");
    EXPECT_EQ(android.exitCode, 0) << android.output;
    EXPECT_NE(android.output.find("play.google.com/store/apps/details"), std::string::npos) << android.output;
    RunResult desktop = Run(script);
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output.find("play.google.com/store/apps/details"), std::string::npos) << desktop.output;
}

}  // namespace
}  // namespace kagi::test
