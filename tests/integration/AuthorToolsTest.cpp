// The author's tools played through the real binary. An author's start
// (--start ROOM/VIEW, --state "EVENTS;ITEMS"): the main scene opens at that
// wall with that state, in the data folder named or else in a scratch one
// that leaves the player's saves alone, and an id the stage lacks stops the
// start. The overlay (--dev): see scripts/dev_overlay.txt.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

const std::string START = "--start Classroom2/Front --state 'e1031,e1032;i1002'";

TEST(AuthorToolsTest, TheMainSceneOpensAtTheWallWithTheEventsDoneAndTheItemsHeld) {
    TempFolder temp;
    const RunResult r = RunWalkthrough("dev_start.txt", temp.path(), START);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    // --data-dir was given: the state is played there and stays.
    EXPECT_NE(ReadFileText(temp.path() / "kagi" / "Event").find("e1035,True"), std::string::npos);
}

TEST(AuthorToolsTest, AStartInACloseUpOpensItOverTheFirstWallOfItsRoom) {
    TempFolder temp;
    const RunResult r = RunWalkthrough("dev_start_closeup.txt", temp.path(), "--start Classroom1/TeacherDeskCloseUp");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
}

TEST(AuthorToolsTest, WithoutADataFolderItPlaysInAScratchOneAndLeavesThePlayersSavesAlone) {
    TempFolder temp;
    const std::filesystem::path saves = temp.path() / "kagi";
    std::filesystem::create_directories(saves);
    const std::string playersItems = "\xEF\xBB\xBFId,Name,State\ni1016,教室の鍵,0";
    WriteFile(saves / "Item", playersItems);
    const std::string source(KAGI_SOURCE_DIR);
    const RunResult r = RunKagiWithOwnDataFolder("--resources '" + source + "/assets' --script '" + source +
                                                     "/tests/integration/scripts/dev_start.txt' " + START,
                                                 temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFileText(saves / "Item"), playersItems);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves), std::filesystem::directory_iterator()), 1);
    const std::size_t at = r.output.find("saves go to the scratch folder ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const std::string scratch = r.output.substr(at + 31, r.output.find(',', at) - at - 31);
    EXPECT_FALSE(std::filesystem::exists(scratch)) << scratch << " is left behind";
}

TEST(AuthorToolsTest, TheOverlayTellsTheSpotsStatesJumpsGivesMarksAndResetsWithoutTakingTheGamesTouches) {
    TempFolder temp;
    const RunResult r = RunWalkthrough("dev_overlay.txt", temp.path(),
                                       "--dev --start Classroom1/Back --state 'e1031;'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
}

// The stage file of a scratch copy of the sample stage is saved again while
// the game plays (each time the script logs "edit-now"), each edit with a
// file time of its own.
TEST(AuthorToolsTest, SavingTheStageFileReloadsItInPlaceOrShowsItsMistake) {
    TempFolder temp;
    const std::filesystem::path stage = temp.path() / "sample";
    std::filesystem::create_directories(stage);
    const std::string source(KAGI_SOURCE_DIR);
    const std::string original = ReadFileText(source + "/assets/Stages/sample/stage.json");
    ASSERT_NE(original.find("\"kind\": \"blackboard\""), std::string::npos);
    ASSERT_NE(original.find("\"shown\": \"廊下側\""), std::string::npos);
    WriteFile(stage / "stage.json", original);
    std::string mistaken = original;
    mistaken.replace(mistaken.find("\"kind\": \"blackboard\""), 20, "\"kind\": \"blackbord\"");
    std::string renamed = original;
    renamed.replace(renamed.find("\"shown\": \"廊下側\""), std::string("\"shown\": \"廊下側\"").size(),
                    "\"shown\": \"廊下側（新）\"");
    const std::vector<std::string> edits = {mistaken, renamed};

    const std::string command = "XDG_DATA_HOME='" + temp.path().string() + "' SDL_AUDIODRIVER=dummy '" +
                                std::string(KAGI_BINARY) + "' --headless --data-dir '" +
                                (temp.path() / "kagi").string() + "' --resources '" + source + "/assets' --stage '" +
                                stage.string() + "' --dev --start Room/Left --state 'e2005;i1008' --script '" + source +
                                "/tests/integration/scripts/dev_reload.txt' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::size_t edited = 0;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), line.size(), pipe) != nullptr) {
        output += line.data();
        if (std::string(line.data()).find("edit-now") == std::string::npos || edited == edits.size()) continue;
        // Saved as editors save, whole: written beside and renamed over it (the
        // game polls the file while the test writes, and a half-written file is
        // a mistake of its own).
        const std::filesystem::path beside = stage / ".stage.json.saving";
        WriteFile(beside, edits[edited]);
        ++edited;
        std::filesystem::last_write_time(beside, std::filesystem::file_time_type::clock::now() +
                                                     std::chrono::seconds(2 * edited));
        std::filesystem::rename(beside, stage / "stage.json");
    }
    const int status = pclose(pipe);
    EXPECT_EQ(edited, edits.size()) << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // The mistake is logged once, when the edited file is read; nothing else warns.
    const std::size_t warning = output.find("[warning]");
    ASSERT_NE(warning, std::string::npos) << output;
    EXPECT_NE(output.find("stage.json:21: /rooms/0/views/0/things/0 (Board): kind: \"blackbord\"", warning),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("[warning]", warning + 1), std::string::npos) << output;
}

TEST(AuthorToolsTest, AViewOrIdTheStageLacksStopsTheStartSayingWhatItHas) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--start Classroom3/Front",
         "kagi: no view Classroom3/Front; the views are Classroom1/Front, Classroom1/Right"},
        {"--state 'e1031,e9999'", "kagi: no event e9999 in the stage; the events are e1017, e1001"},
        {"--state ';i9999'", "kagi: no item i9999 in the stage; the items are i1001"},
        {"--state 'e1031;i1002;i1003'", "kagi: the state is EVENTS;ITEMS, with one \";\""},
        {"--state 'e1031,,e1032'", "kagi: an empty id in e1031,,e1032"},
        {"--start Classroom1/Front --check-content", "kagi: --start and --state start the main scene"},
        {"--state ';' --scene EndingScene", "kagi: --start and --state start the main scene"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const RunResult r = RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' " + c.arguments,
                                    temp.path());
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << "\n" << r.output;
    }
}

}  // namespace
}  // namespace kagi::test
