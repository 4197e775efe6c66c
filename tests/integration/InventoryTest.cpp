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

#include "PlaySections.h"
#include "ProcessRunner.h"

namespace kagi::test {
namespace {

const std::vector<std::string> SEVEN{"i1001", "i1002", "i1003", "i1004", "i1005", "i1006", "i1007"};

/// The names the room's events give the items.
const std::map<std::string, std::string> NAMES{{"i1001", "小さな鍵"}, {"i1002", "メモ"}, {"i1003", "チョーク"},
                                               {"i1004", "黒板消し"}, {"i1005", "電池"}, {"i1006", "懐中電灯"},
                                               {"i1007", "ハサミ"},   {"i1008", "封筒"}};

class InventoryTest : public ::testing::Test {
protected:
    /// Saves `ids` as the held items and plays the walkthrough `script`.
    RunResult Run(const std::vector<std::string>& ids, const std::string& script) {
        std::string items = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : ids)
            items += "\n" + id + "," + (NAMES.contains(id) ? NAMES.at(id) : "品物") + ",0";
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

// Frame by frame from the touch that combines two items until the event is
// done: the bar shows the items used until the item made (or the text) comes,
// and the page shown never empties meanwhile (the scissors lie alone on the
// second page: used up at the touch, that page would show nothing while the
// memo is being made).
TEST_F(InventoryTest, TheBarKeepsTheItemsUsedUntilTheCombinationIsDone) {
    struct Case {
        const char* what;
        std::vector<std::string> held;
        std::vector<std::string> select;  ///< taps that open the target's close-up and select the other item
        std::string before, after;        ///< ItemsView.ItemIds as printed
    };
    const std::vector<Case> cases = {
        {"the scissors on the envelope",
         {"i1003", "i1004", "i1005", "i1006", "i1008", "i1007"},
         {"tap-object Slot4", "tap-object Slot4", "tap-object Next", "tap-object Slot0"},
         R"(["i1003","i1004","i1005","i1006","i1008","i1007"])",
         R"(["i1003","i1004","i1005","i1006","i1002"])"},
        {"the battery into the torch",
         {"i1005", "i1006"},
         {"tap-object Slot1", "tap-object Slot1", "tap-object Slot0"},
         R"(["i1005","i1006"])",
         R"(["i1006"])"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::filesystem::path data = folder.path() / "kagi";
        std::vector<std::string> lines = {"scene MainScene", "wait 2", "press-label \"閉じる\"", "wait 4.2"};
        Append(lines, c.select);
        lines.push_back("press TapItem");
        constexpr int FRAMES = 150;  // the memo's DisableInterfaces takes about 110
        for (int i = 0; i < FRAMES; ++i) {
            Append(lines, {"print ItemsView.ItemIds", "print Slot0:ItemFrame.ItemImage.enabled", "frames 1"});
        }
        const std::filesystem::path script = folder.path() / "combine.txt";
        WriteFile(script, Joined(lines));
        std::string items = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : c.held) items += "\n" + id + "," + NAMES.at(id) + ",0";
        std::filesystem::create_directories(data);
        WriteFile(data / "Item", items);
        RunResult r = RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" + script.string() +
                                  "'",
                              folder.path());
        ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
        const std::vector<std::string> bar = Printed(r.output, "ItemsView.ItemIds");
        const std::vector<std::string> shown = Printed(r.output, "Slot0:ItemFrame.ItemImage.enabled");
        ASSERT_EQ(bar.size(), static_cast<std::size_t>(FRAMES)) << c.what;
        const auto made = std::find(bar.begin(), bar.end(), c.after);
        ASSERT_NE(made, bar.end()) << c.what << ": never " << c.after;
        for (auto it = bar.begin(); it != made; ++it)
            EXPECT_EQ(*it, c.before) << c.what << ", frame " << it - bar.begin();
        for (auto it = made; it != bar.end(); ++it) EXPECT_EQ(*it, c.after) << c.what << ", frame " << it - bar.begin();
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], "true") << c.what << ": the page shown is empty at frame " << i;
    }
}

}  // namespace
}  // namespace kagi::test
