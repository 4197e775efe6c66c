// The classroom stage played through the real binary: the box "i1013" with
// its key, the out-of-reach "e1030" and the connecting door "e1035" on a
// continued game, player input held through nested completions and the scene
// change to the ending, the whole game from the title to the ending, and the
// window benchmarks' walk through the main scene. The walkthroughs are script files of
// tests/integration/scripts/; each test saves the items and events its
// script starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlaySections.h"
#include "ProcessRunner.h"

namespace kagi::test {
namespace {

class StageTest : public ::testing::Test {
protected:
    /// Saves `items` as held and `doneEvents` as done, then plays `script`
    /// (which must log no warning).
    RunResult Run(const std::vector<std::string>& items, const std::vector<std::string>& doneEvents,
                  const std::string& script) {
        std::string table = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : items) table += "\n" + id + ",品物,0";
        std::filesystem::create_directories(temp.path() / "kagi");
        WriteFile(temp.path() / "kagi" / "Item", table);
        if (!doneEvents.empty()) {
            // The shipped table with those rows marked done.
            std::string events = ReadFileText(BuiltStage() / "Data/Event");
            for (const std::string& id : doneEvents) {
                const std::size_t at = events.find(id + ",False");
                EXPECT_NE(at, std::string::npos) << id;
                if (at != std::string::npos) events.replace(at, id.size() + 6, id + ",True");
            }
            WriteFile(temp.path() / "kagi" / "Event", events);
        }
        RunResult result = RunWalkthrough(script, temp.path());
        EXPECT_EQ(result.output.find("[warning]"), std::string::npos) << result.output;
        return result;
    }
    TempFolder temp;
};

TEST_F(StageTest, TheBoxTurnsBetweenItsLooksAndOpensOnlyToTheSilverKey) {
    RunResult r = Run({"i1013", "i1011"}, {}, "stage_i1013.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(StageTest, UnderTheLockersIsOutOfReachUntilThePointerIsUsed) {
    RunResult r = Run({"i1012"}, {}, "stage_e1030.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(StageTest, TheConnectingDoorOpensWithItsSecondSocketAcrossRuns) {
    RunResult r = Run({"i1012"}, {"e1031"}, "stage_e1035.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Back to the title: a loading indicator hidden during the fade leaves the
// fade drawn, and input returns in the frame the title is uncovered.
TEST_F(StageTest, TheTitlesFadeInStaysOnScreenUntilItsButtonsTakeTaps) {
    RunResult r = Run({}, {}, "input_title_fade.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The second classroom's light is kept across a quit and Continue, both ways.
TEST_F(StageTest, TheSecondClassroomsLightIsKeptAcrossContinue) {
    const std::vector<std::string> door = {"e1031", "e1032", "e1035"};
    RunResult lit = Run({}, door, "stage_light_kept.txt");
    ASSERT_EQ(lit.exitCode, 0) << lit.output;
    RunResult continued = Run({}, door, "stage_light_continue.txt");
    EXPECT_EQ(continued.exitCode, 0) << continued.output;
}

// Every riddle found solved at the start shows its answer's faces.
TEST_F(StageTest, SolvedRiddlesShowTheirAnswersAfterContinue) {
    // The items those events gave, none used yet.
    RunResult r = Run({"i1005", "i1006", "i1001", "i1013", "i1011", "i1012", "i1003", "i1016"},
                      {"e1008", "e1009", "e1012", "e1020", "e1021", "e1023", "e1040", "e1036"},
                      "stage_riddles_continue.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A line given behind the block fade shows once the screen is uncovered.
TEST_F(StageTest, ALineGivenBehindTheBlockFadeShowsOnceTheScreenIsUncovered) {
    RunResult r = Run({"i1012"}, {"e1031"}, "events_text_after_fade.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Player input stays off until the last completion a touch started has
// ended: e1035 completing inside e1032's completion, and a line ending
// during the scene change to the ending.
TEST_F(StageTest, InputStaysOffThroughACompletionStartedInsideAnother) {
    RunResult r = Run({"i1012"}, {"e1031"}, "input_nested_completion.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(StageTest, AnEventEndingDuringTheSceneChangeLeavesInputOffToTheFadeInsEnd) {
    RunResult r = Run({}, {"e1031", "e1032", "e1035", "e1037"}, "input_scene_change.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(StageTest, TapObjectRefusesAHotSpotUnderAnOpenCloseUpNamingWhatTakesTheTouch) {
    RunResult r = Run({"i1012"}, {}, "tap_object_covered.txt");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("tap_object_covered.txt:18: tap-object DoorPlate"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(
                  "\"Canvas/Game/ViewArea/Classroom1/DoorPanel/Picture/Spots/DoorPlate\" does not take the "
                  "touch at its centre (540, 475) (surface pixels): \"Canvas/Game/ItemCloseUp/Panel/TapArea\" "
                  "takes it"),
              std::string::npos)
        << r.output;
}

TEST_F(StageTest, TheSecondClassroomsBackButtonFadesBackToTheFirst) {
    RunResult r = Run({}, {"e1031", "e1032", "e1035"}, "back_button_fade.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(StageTest, TheWholeGameFromTheTitleToTheEnding) {
    RunResult r = RunWalkthrough("stage_playthrough.txt", temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // Every row of the shipped table is done but the game clear, which never is.
    const std::string shipped = ReadFileText(BuiltStage() / "Data/Event");
    const std::string saved = ReadFileText(temp.path() / "kagi" / "Event");
    std::size_t rows = 0;
    for (std::size_t at = shipped.find("\ne"); at != std::string::npos; at = shipped.find("\ne", at + 1), ++rows) {
        const std::string id = shipped.substr(at + 1, 5);
        EXPECT_NE(saved.find(id + (id == "e1014" ? ",False" : ",True")), std::string::npos) << id << "\n" << saved;
    }
    EXPECT_GE(rows, 25u);

    // Continued after the ending, the hint speaks of the corridor door of the
    // second classroom, and says so wherever the player stands: at the wall
    // left (that classroom's corridor side) or, that wall forgotten, at the
    // first view in the other classroom, where the answer tells the way.
    const std::string script = temp.path() / "continue_hint.txt";
    const std::vector<std::string> entry = Lines(
        ReadFileText(std::filesystem::path(KAGI_SOURCE_DIR) / "tests/integration/scripts/continue_game.txt"));
    auto video = [](bool open) {
        return open ? std::vector<std::string>{}
                    : std::vector<std::string>{"press-label \"はい\"", "wait 7", "ad-close"};
    };
    struct Stand {
        bool forgetWall;
        const char* view;
    };
    for (const Stand& stand : {Stand{false, "２組の廊下側"}, Stand{true, "黒板"}}) {
        if (stand.forgetWall) ForgetTheWallLeft(temp.path());
        // The first time each hint is behind its video; the second it is open.
        std::vector<std::string> lines = entry;
        Append(lines, {"print ViewController.CurrentView.DisplayName", "press ClickHint", "wait 0.2"});
        Append(lines, video(stand.forgetWall));
        Append(lines, {"wait 0.3", "print Popup:Popup.MessageText.text", "press-label \"答えを見る\"", "wait 0.2"});
        Append(lines, video(stand.forgetWall));
        Append(lines, {"wait 0.3", "print Popup:Popup.MessageText.text", "key Escape", "wait 0.2",
                       "expect Popup:Popup.gameObject.activeSelf == false"});
        WriteFile(script, Joined(lines));
        const RunResult continued = RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" +
                                                script + "'",
                                            temp.path());
        ASSERT_EQ(continued.exitCode, 0) << continued.output;
        EXPECT_EQ(Printed(continued.output, "ViewController.CurrentView.DisplayName"),
                  std::vector<std::string>{stand.view});
        const std::vector<std::string> hints = Printed(continued.output, "Popup:Popup.MessageText.text");
        ASSERT_EQ(hints.size(), 2u) << continued.output;
        EXPECT_NE(hints[0].find("２組の廊下側の扉"), std::string::npos) << hints[0];
        EXPECT_NE(hints[1].find("１組の後ろの扉から２組へ"), std::string::npos) << hints[1];
    }
}

// The window benchmarks' walk (bench/scripts/main_scene.txt) names the
// stage's objects; headless its marks do nothing and it must still pass.
TEST_F(StageTest, TheWindowBenchmarksWalkPlaysOnTheBundledStage) {
    const std::string source(KAGI_SOURCE_DIR);
    RunResult r = RunKagi("--resources '" + source + "/assets' --script '" + source + "/bench/scripts/main_scene.txt'",
                          temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(StageTest, TheSampleStageFromTheTitleToTheEndingKeepsItsSavesApart) {
    RunResult r = RunWalkthrough("sample_playthrough.txt", temp.path(), "--stage sample");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(ReadFileText(temp.path() / "kagi/stages/sample/Event").find("e2006,True"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "kagi" / "Event"));  // the bundled stage's saves untouched
}

TEST_F(StageTest, TheTitleListsTheStagesAndPlaysTheOneChosen) {
    RunResult r = RunWalkthrough("title_stage_choice.txt", temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kagi::test
