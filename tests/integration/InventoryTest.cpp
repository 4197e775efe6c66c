// The item bar and the item close-up of the main scene played through the
// real binary on a continued game with saved items: pages, selection,
// opening, swapping and closing the close-up, its lock and the text
// window's, and items without pictures. The walkthroughs are script files of
// tests/integration/scripts/; each test saves the items its script needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

const std::vector<std::string> SEVEN{"i1001", "i1002", "i1003", "i1004", "i1005", "i1006", "i1007"};

/// The names the room's events give the items.
const std::map<std::string, std::string> NAMES{{"i1001", "小さな鍵"}, {"i1002", "メモ"},   {"i1003", "チョーク"},
                                               {"i1004", "黒板消し"}, {"i1005", "電池"},   {"i1006", "懐中電灯"},
                                               {"i1007", "ハサミ"},   {"i1008", "封筒"}};

class InventoryTest : public ::testing::Test {
protected:
    /// Saves `ids` as the held items and plays the walkthrough `script`.
    RunResult Run(const std::vector<std::string>& ids, const std::string& script) {
        std::string items = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : ids) items += "\n" + id + "," + (NAMES.contains(id) ? NAMES.at(id) : "品物") + ",0";
        std::filesystem::create_directories(Data());
        WriteFile(Data() / "Item", items);
        return RunWalkthrough(script, temp.path());
    }
    /// Saves the event table of the room with the events `done` marked done.
    void SaveEvents(const std::vector<std::string>& done) {
        std::string events = "\xEF\xBB\xBFId,IsDone,IsOpenHint,IsOpenHint2";
        for (int i = 1; i <= 17; ++i) {
            const std::string id = "e" + std::to_string(1000 + i);
            const bool isDone = std::find(done.begin(), done.end(), id) != done.end();
            events += "\n" + id + (isDone ? ",True" : ",False") + ",False,False";
        }
        std::filesystem::create_directories(Data());
        WriteFile(Data() / "Event", events);
    }
    std::filesystem::path Data() const { return temp.path() / "kagi"; }
    TempFolder temp;
};

TEST_F(InventoryTest, SavedItemsShowInOrderFiveToAPage) {
    RunResult r = Run(SEVEN, "inventory_pages.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
}

TEST_F(InventoryTest, AHiddenArrowTakesNoTaps) {
    RunResult r = Run({"i1001", "i1002", "i1003", "i1004", "i1005"}, "inventory_hidden_arrow.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(InventoryTest, TheCloseUpOpensOnTheSecondTapAndLocksTouchesUntilClosed) {
    RunResult r = Run(SEVEN, "inventory_close_up.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(InventoryTest, SavedItemsTheStageDoesNotHaveAreDroppedAndTheOldFileKeptAside) {
    RunResult r = Run({"i1001", "i1099", "../../x"}, "inventory_missing_pictures.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[warning] ItemController: the saved item table holds items the stage does not have "
                            "(i1099, ../../x); they are dropped; the old file is kept as Item.old.1"),
              std::string::npos)
        << r.output;
    EXPECT_NE(ReadFileText(Data() / "Item.old.1").find("i1099"), std::string::npos) << "the old file, whole";
    EXPECT_EQ(ReadFileText(Data() / "Item").find("i1099"), std::string::npos);
}

TEST_F(InventoryTest, ItemsGainedAndUsedOnEachOtherAreSavedAndShownAgainOnContinue) {
    SaveEvents({"e1001", "e1008", "e1009"});
    RunResult r = Run({"i1003", "i1004", "i1005", "i1006", "i1008"}, "inventory_use_items.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = RunWalkthrough("inventory_continue.txt", temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFileText(Data() / "Item"),
              "\xEF\xBB\xBFId,Name,State\ni1003,チョーク,0\ni1004,黒板消し,0\ni1006,懐中電灯,0\ni1002,メモ,0");
}

}  // namespace
}  // namespace kagi::test
