// The classroom stage scripts played through the real binary on a continued
// game: the box "i1013" with its key, the out-of-reach "e1030", the
// connecting door "e1035", and the whole stage from a new game. The walkthroughs are script files of
// tests/integration/scripts/; each test saves the items and events its
// script starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
            std::string events = ReadFileText(std::filesystem::path(KAGI_SOURCE_DIR) / "assets/Data/Event");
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

TEST_F(StageTest, TheWholeStageFromANewGame) {
    RunResult r = Run({}, {}, "stage_walkthrough.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kagi::test
