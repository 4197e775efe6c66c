// The item bar and the item close-up of the main scene played through the
// real binary on a continued game with saved items: pages, selection,
// opening, swapping and closing the close-up, its lock and the text
// window's, and items without pictures. The walkthroughs are script files of
// tests/integration/scripts/; each test saves the items its script needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

const std::vector<std::string> SEVEN{"i1001", "i1002", "i1003", "i1004", "i1005", "i1006", "i1007"};

class InventoryTest : public ::testing::Test {
protected:
    /// Saves `ids` as the held items and plays the walkthrough `script`.
    RunResult Run(const std::vector<std::string>& ids, const std::string& script) {
        std::string items = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : ids) items += "\n" + id + ",品物,0";
        std::filesystem::create_directories(temp.path() / "kagi");
        WriteFile(temp.path() / "kagi" / "Item", items);
        return RunWalkthrough(script, temp.path());
    }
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

TEST_F(InventoryTest, AnItemWithoutPicturesShowsAnEmptyFrameAndAnEmptyCloseUp) {
    RunResult r = Run({"i1001", "i1099"}, "inventory_missing_pictures.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::size_t warnings = 0;
    for (std::size_t at = r.output.find("i1099_icon"); at != std::string::npos;
         at = r.output.find("i1099_icon", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << "the missing icon is reported once";
}

}  // namespace
}  // namespace kagi::test
