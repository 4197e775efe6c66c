// The driver's and the command line's own faults: every bad line or option
// fails with a clear message and a non-zero exit, never passes, never hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

// Gives the binary script lines and options it must refuse, and looks for both a failing exit
// status and the reason in its output. Line faults go through RunScript on the driver fixture,
// while option faults and the type listing call RunKagi directly. The last test starts the process
// itself with its own environment, and there the fault must not end the game: the script plays
// through and exits 0.
class FaultsTest : public ::testing::Test {
protected:
    RunResult RunScript(const std::string& script) {
        WriteFile(temp.path() / "script.txt", script);
        return RunKagi("--resources '" + Fixture("driver") + "' --script '" + (temp.path() / "script.txt").string() +
                           "'",
                       temp.path());
    }
    TempFolder temp;
};

TEST_F(FaultsTest, DriverLinesOutOfRangeOrTooDeepFailWithAReason) {
    // The brackets balance, so the depth of 100000 is the only thing wrong with this JSON. Both
    // set and expect must turn it down with a message; a reader that recursed once per bracket
    // without a limit could use up the stack and crash instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string line;
        const char* reason;
    };
    // 1000001 is the first count above the limit for frames, and 2.5 is refused there although
    // wait takes fractions. The value six brackets deep can be read, so that line fails as a
    // comparison, and its message shows just four levels with the rest cut to an ellipsis.
    const Case cases[] = {
        {"frames 1e300", "N must be a whole number from 0 to 1000000, not 1e300"},
        {"frames nan", "N must be a whole number from 0 to 1000000, not nan"},
        {"frames -1", "N must be a whole number"},
        {"frames 2.5", "N must be a whole number"},
        {"frames 1000001", "N must be a whole number"},
        {"wait 1e300", "SECONDS must be a number from 0 to 3600, not 1e300"},
        {"wait inf", "SECONDS must be a number"},
        {"wait -0.5", "SECONDS must be a number"},
        {"wait-until Panel:CanvasGroup.alpha == 0.25 1e300", "SECONDS must be a number from 0 to 3600"},
        {"wait-until Panel:CanvasGroup.alpha == 0.25 nan", "SECONDS must be a number"},
        {"expect Panel:CanvasGroup.alpha == " + deep, "cannot read value [[[[[[[["},
        {"expect Panel:CanvasGroup.alpha == nan", "cannot read value nan"},
        {"set Panel:CanvasGroup.alpha " + deep, "VALUE must be JSON (nested deeper than 512 levels)"},
        {"expect Panel:CanvasGroup.alpha == [[[[[[1]]]]]]", "expected == [[[[…]]]]"},
        {"disk empty", "disk takes full, fill or free"},
        {"disk", "disk takes full, fill or free"},
    };
    for (const Case& c : cases) {
        // Shortened because two of the lines are over 200000 characters long and would bury the
        // trace.
        SCOPED_TRACE(c.line.substr(0, 60));
        RunResult r = RunScript("wait 0.1\n" + c.line + "\n");
        EXPECT_EQ(r.exitCode, 1) << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output.substr(0, 2000);
        EXPECT_LT(r.output.size(), 2u * c.line.size() + 4000) << "the value is never printed whole twice";
    }
}

TEST_F(FaultsTest, BadOptionsStopWithAMessage) {
    const std::filesystem::path folder = temp.path() / "folder";
    // A plain file can be neither a data folder nor the parent of one, and this holds even for
    // root, whom missing write permission would not stop.
    const std::filesystem::path file = temp.path() / "file";
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait
    // forever. The case passes only if the binary turns the path down without such a wait.
    const std::filesystem::path fifo = temp.path() / "fifo";
    std::filesystem::create_directory(folder);
    WriteFile(file, "x");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string resources = "--resources '" + Fixture("driver") + "' ";
    struct Case {
        std::string arguments;
        const char* message;
    };
    // A value must be read to its end (12abc is no number), an empty value counts as a missing
    // one, and a shortened name such as --head is not taken for --headless. The 6000-character
    // folder name is longer than Linux accepts in a path, so looking it up fails with an error. In
    // the last case the ads, renderer and platform values must be accepted: the run gets past them
    // and stops at the missing scene.
    const Case cases[] = {
        {resources + "--script '" + folder.string() + "'", "is not a readable file"},
        {resources + "--script '" + fifo.string() + "'", "is not a readable file"},
        {resources + "--script '" + (temp.path() / "missing").string() + "'", "is not a readable file"},
        {resources + "--frames 99999999999", "--frames needs a whole number from 0 to 1000000, not 99999999999"},
        {resources + "--frames -3", "--frames needs a whole number"},
        {resources + "--frames 12abc", "--frames needs a whole number"},
        {"--resources '" + std::string(6000, 'r') + "'", "is not a folder"},
        {resources + "--data-dir '" + file.string() + "'", "progress cannot be saved in --data-dir"},
        {resources + "--data-dir '" + (file / "below").string() + "'", "progress cannot be saved in --data-dir"},
        {resources + "--renderer bogus", "--renderer does not take bogus"},
        {resources + "--platform bogus", "--platform does not take bogus"},
        {resources + "--ads bogus", "--ads does not take bogus"},
        {resources + "--disk empty", "--disk does not take empty"},
        {resources + "--scene Missing", "cannot load the scene Missing"},
        {resources + "--scene", "--scene needs a value"},
        {resources + "--script ''", "--script needs a value"},
        {resources + "--bogus 1", "unknown option --bogus"},
        {resources + "--scene=", "--scene needs a value"},
        {resources + "--headless stray", "unknown option stray"},
        {resources + "--head", "unknown option --head"},
        {resources + "--scen=Missing", "unknown option --scen=Missing"},
        {"--list-types nothing", "no component types are registered in the folder nothing"},
        {resources + "--ads FILL --renderer SOFTWARE --platform Android --scene Missing",
         "cannot load the scene Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.substr(0, 200));
        RunResult r = RunKagi(c.arguments, temp.path());
        // The exact status is left open here, unlike the 1 that a failing script line must give.
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.exitCode, -1) << "the game ends by itself, with a status";
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(FaultsTest, ListTypesPrintsTheTypesAFolderRegisters) {
    RunResult r = RunKagi("--list-types stage", temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The newlines on both sides make this match a whole line, so a longer name containing e1030
    // would not pass.
    EXPECT_NE(r.output.find("\ne1030\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("EventPoint"), std::string::npos) << "registered by the events folder";
}

TEST_F(FaultsTest, TitleSaysOnceThatProgressCannotBeSaved) {
    // The data folder would be below a file: it can never be made.
    WriteFile(temp.path() / "file", "x");
    // The first popup is closed with OK before TitleScene is loaded again; without that, the last
    // expect could not tell a notice left open from one shown a second time.
    WriteFile(temp.path() / "script.txt",
              "wait 0.5\n"
              "expect Popup:Popup.gameObject.activeSelf == true\n"
              "expect Popup:Popup.TitleText.text == \"データを保存できません\"\n"
              "expect Popup:Popup.MessageText.text contains \"書き込めるようになると保存されます\"\n"
              "expect-log \"progress cannot be saved\"\n"
              "press-label \"OK\"\n"
              "wait 0.5\n"
              "expect Popup:Popup.gameObject.activeSelf == false\n"
              "scene TitleScene\n"
              "wait 0.5\n"
              "expect Popup:Popup.gameObject.activeSelf == false\n");
    // Both variables name the plain file, so neither XDG_DATA_HOME nor its usual fallback below
    // HOME can hold the saves. No --data-dir is given: with that option the same fault stops the
    // start, as BadOptionsStopWithAMessage checks, while here the title has to tell the player.
    const std::string command = "XDG_DATA_HOME='" + (temp.path() / "file").string() + "' HOME='" +
                                (temp.path() / "file").string() + "' SDL_AUDIODRIVER=dummy '" + KAGI_BINARY +
                                "' --headless --resources '" + KAGI_SOURCE_DIR + "/assets' --script '" +
                                (temp.path() / "script.txt").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Comes after reading to the end of the output, since closing the pipe earlier could end a
    // game that is still writing. The result is a wait status, not an exit code, so WIFEXITED has
    // to hold before WEXITSTATUS means anything.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

}  // namespace
}  // namespace kagi::test
