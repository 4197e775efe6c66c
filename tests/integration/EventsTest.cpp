// The room's event points played through the real binary: the whole room
// from a new game to the ending, input held to the frame by each done
// effect, items that do not fit, and a solved riddle after Continue. Each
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
    /// Runs the script and expects it to pass without a warning or an error.
    void Play(const std::string& script) {
        const RunResult r = RunWalkthrough(script, temp.path());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    }
    std::string Saved(const std::string& name) const { return ReadFileText(temp.path() / "kagi" / name); }

    TempFolder temp;
};

TEST_F(EventsTest, TheWholeRoomFromANewGameToTheEnding) {
    Play("events_walkthrough.txt");
    // Every row of the room is done but the game clear, which never is (the
    // classroom stage's rows, e1020 on, belong to another walk); no item is left over.
    const std::string events = Saved("Event");
    for (int n = 1001; n <= 1017; ++n) {
        const std::string id = "e" + std::to_string(n);
        EXPECT_NE(events.find(id + (n == 1014 ? ",False" : ",True")), std::string::npos) << id << "\n" << events;
    }
}

TEST_F(EventsTest, EachDoneEffectHoldsInputToTheFrame) {
    HoldItems({"i1001", "i1007", "i1008"});
    Play("events_input_timing.txt");
}

TEST_F(EventsTest, ItemsThatDoNotFitDoNothing) {
    HoldItems({"i1001", "i1007", "i1008", "i1005", "i1006"});
    Play("events_wrong_item.txt");
}

TEST_F(EventsTest, ASolvedRiddleStaysOffAfterContinue) {
    Play("events_riddle_solve.txt");
    Play("events_riddle_continue.txt");
}

}  // namespace
}  // namespace kagi::test
