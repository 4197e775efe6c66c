// The stage's event points played through the real binary: input held to
// the frame by each done effect, items that do not fit, a refusal before the
// event a point requires, and a solved riddle after Continue (the whole game is StageTest's playthrough). Each
// run is a script file of tests/integration/scripts/; none may log a
// warning or an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

class EventsTest : public ::testing::Test {
protected:
    /// Saves `ids` as the held items (a continued game's item table).
    void HoldItems(const std::vector<std::string>& ids) {
        std::string items = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : ids) items += "\n" + id + ",品物,0";
        std::filesystem::create_directories(temp.path() / "kagi");
        WriteFile(temp.path() / "kagi" / "Item", items);
    }
    /// Runs the script (with the options `extra`) and expects it to pass without a warning or an error.
    void Play(const std::string& script, const std::string& extra = "") {
        const RunResult r = RunWalkthrough(script, temp.path(), extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    }
    std::string Saved(const std::string& name) const { return ReadFileText(temp.path() / "kagi" / name); }

    TempFolder temp;
};

TEST_F(EventsTest, EachDoneEffectHoldsInputToTheFrame) {
    HoldItems({"i1007", "i1008"});
    Play("events_input_timing.txt");
}

TEST_F(EventsTest, ItemsThatDoNotFitDoNothing) {
    HoldItems({"i1001", "i1007", "i1008", "i1005", "i1006"});
    Play("events_wrong_item.txt");
}

TEST_F(EventsTest, ARefusalAnswersATouchBeforeTheRequiredEvent) {
    Play("events_before_required.txt", "--start Classroom1/DeskCloseUp --state \";i1006\"");
}

TEST_F(EventsTest, ASolvedRiddleStaysOffShowingItsAnswerAfterContinue) {
    Play("events_riddle_solve.txt");
    Play("events_riddle_continue.txt");
}

}  // namespace
}  // namespace kagi::test
