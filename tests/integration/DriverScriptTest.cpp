// The headless runner and its scripted driver, through the real binary.
#include <gtest/gtest.h>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

// Plays short driver scripts on the small driver fixture and judges each run by what the process
// leaves behind: its exit status and its printed output. Every script goes through Run, which
// writes it to the scratch folder and starts the binary on it. gtest builds a new fixture object
// for each test, so tests share no folder, but the cases looped over inside one test reuse the
// same folder and script.txt.
class DriverScriptTest : public ::testing::Test {
protected:
    RunResult Run(const std::string& script) {
        WriteFile(temp.path() / "script.txt", script);
        return RunKagi("--resources '" + Fixture("driver") + "' --script '" + (temp.path() / "script.txt").string() +
                           "'",
                       temp.path());
    }
    TempFolder temp;
};

TEST_F(DriverScriptTest, PassingScriptExitsZero) {
    // The # after wait starts a comment, while the one inside quotes is text. The quotes
    // themselves are not logged, so expect-log looks for the words joined as marker with # inside.
    RunResult r = Run(
        "# a comment line\n"
        "wait 0.5   # trailing comment\n"
        "expect Panel:CanvasGroup.alpha == 0.25\n"
        "expect CanvasGroup.interactable == false\n"
        "expect Panel:CanvasGroup.gameObject.name == \"Panel\"\n"
        "expect ActiveUtility.MainTherdWorksCount == 0\n"
        "log marker \"with # inside\"\n"
        "expect-log \"marker with # inside\"\n"
        "scene Other\n"
        "expect Lonely:CanvasGroup.alpha == 0.5\n"
        "expect ActiveUtility.gameObject.activeSelf == true\n"
        "frames 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(DriverScriptTest, FailingLineIsPrintedAndExitsOne) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"expect Panel:CanvasGroup.alpha == 1", "expected == 1"},
        {"expect NoSuchClass.field == 1", "unknown type \"NoSuchClass\""},
        {"expect Panel:CanvasGroup.nothing == 1", "has no field \"nothing\""},
        {"expect-log never-written", "no log line"},
        {"expect-file Event contains x", "no file \"Event\""},
        {"bogus 1 2", "unknown command \"bogus\""},
        {"scene Missing", "no scene \"Missing\""},
    };
    for (const Case& c : cases) {
        RunResult r = Run(std::string("wait 0.1\n") + c.line + "\nwait 0.1\n");
        EXPECT_EQ(r.exitCode, 1) << c.line;
        EXPECT_NE(r.output.find(std::string(":2: ") + c.line), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    }
}

// Whole numbers show as written: an integer field and an integer in the
// script are printed without a decimal part, a fraction keeps it.
TEST_F(DriverScriptTest, PrintAndExpectShowIntegersAsIntegers) {
    // The last line fails on purpose, so that expect's failure message shows how it prints whole
    // numbers; hence the exit status of 1 below.
    RunResult r = Run(
        "print ActiveUtility.MainTherdWorksCount\n"
        "print Panel:CanvasGroup.alpha\n"
        "expect ActiveUtility.MainTherdWorksCount == 0.0\n"  // equal as numbers
        "expect ActiveUtility.MainTherdWorksCount != 3\n"
        "expect ActiveUtility.MainTherdWorksCount == 3\n");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    for (const char* text : {"ActiveUtility.MainTherdWorksCount = 0\n", "Panel:CanvasGroup.alpha = 0.25\n",
                             "failed: ActiveUtility.MainTherdWorksCount is 0, expected == 3\n"}) {
        EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
    }
}

TEST_F(DriverScriptTest, ExpectLogMatchesInOrderEachPastTheLineBeforeMatched) {
    struct Case {
        const char* script;
        int exitCode;
    };
    // A match uses up its line. With "once" logged one time, the first expect-log takes it and the
    // second finds nothing after it, so the run exits 1; with "twice" logged two times, each
    // expect-log takes its own line.
    const Case cases[] = {
        {"log A\nlog B\nexpect-log A\nexpect-log B\n", 0},  // both logged before either is looked for
        {"log A\nlog B\nexpect-log B\nexpect-log A\n", 1},  // A lies before the line B matched
        {"log once\nexpect-log once\nexpect-log once\n", 1},
        {"log twice\nlog twice\nexpect-log twice\nexpect-log twice\n", 0},
        {"log A\nexpect-log A\nframes 1\nlog A\nexpect-log A\n", 0},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
    }
}

}  // namespace
}  // namespace kagi::test
