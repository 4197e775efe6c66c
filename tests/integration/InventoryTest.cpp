// The item bar and the item close-up of the main scene played through the
// real binary with saved items: pages, selection, opening, swapping and
// closing the close-up, and how it and the text window lock each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

class InventoryTest : public ::testing::Test {
protected:
    /// Saves `ids` as the held items, enters the main scene as a continued
    /// game (interstitial closed, loading indicator gone) and runs `script`.
    RunResult Run(const std::vector<std::string>& ids, const std::string& script) {
        std::string items = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : ids) items += "\n" + id + ",品物,0";
        std::filesystem::create_directories(temp.path() / "kagi");
        WriteFile(temp.path() / "kagi" / "Item", items);
        WriteFile(temp.path() / "script.txt",
                  "scene MainScene\n"
                  "wait 2\n"
                  "press-label \"閉じる\"\n"
                  "wait 4.2\n" +
                      script);
        return RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" +
                           (temp.path() / "script.txt").string() + "'",
                       temp.path());
    }
    TempFolder temp;
};

const std::vector<std::string> SEVEN{"i1001", "i1002", "i1003", "i1004", "i1005", "i1006", "i1007"};

TEST_F(InventoryTest, SavedItemsShowInOrderFiveToAPage) {
    RunResult r = Run(SEVEN,
                      "expect ItemsView.ItemIds == [\"i1001\",\"i1002\",\"i1003\",\"i1004\",\"i1005\",\"i1006\","
                      "\"i1007\"]\n"
                      "expect ItemsView.SelectedItemIndex == -1\n"
                      "expect Slot4:ItemFrame.ItemImage.sprite == \"Sprites/Items/i1005_icon\"\n"
                      "expect Prev:Image.enabled == false\n"
                      "expect Next:Image.enabled == true\n"
                      "tap-object Next\n"
                      "expect ItemsView.CurrentItemPage == 1\n"
                      "expect Slot0:ItemFrame.ItemImage.sprite == \"Sprites/Items/i1006_icon\"\n"
                      "expect Slot1:ItemFrame.ItemImage.enabled == true\n"
                      "expect Slot2:ItemFrame.ItemImage.enabled == false\n"
                      "expect Prev:Image.enabled == true\n"
                      "expect Next:Image.enabled == false\n"
                      "tap-object Slot1\n"
                      "expect ItemsView.SelectedItemId == \"i1007\"\n"
                      "tap-object Slot3\n"  // empty: the selection stays
                      "expect ItemsView.SelectedItemId == \"i1007\"\n"
                      "tap-object Prev\n"
                      "expect ItemsView.CurrentItemPage == 0\n"
                      "expect ItemsView.SelectedItemId == \"i1007\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
}

TEST_F(InventoryTest, TheCloseUpOpensOnTheSecondTapAndLocksTouchesUntilClosed) {
    RunResult r = Run(SEVEN,
                      "tap-object Slot2\n"
                      "expect ItemsView.SelectedItemId == \"i1003\"\n"
                      "expect ItemView.gameObject.activeSelf == false\n"
                      "tap-object Slot2\n"
                      "expect ItemView.gameObject.activeSelf == true\n"
                      "expect ItemView.instantiateObj.name == \"i1003\"\n"
                      "expect EventDetector.IsEnable == false\n"
                      "expect GameController.DisableInterfaceViewsDictionary == [[\"Event\"]]\n"
                      "tap 540 600\n"  // the blackboard lies under the close-up
                      "wait 0.2\n"
                      "expect TextWindow:TextView.isStartText == false\n"
                      "tap-object Slot0\n"  // the bar stays usable: choose a tool
                      "expect ItemsView.SelectedItemId == \"i1001\"\n"
                      "expect ItemView.lookItemId == \"i1003\"\n"
                      "tap-object Slot0\n"
                      "expect ItemView.instantiateObj.name == \"i1001\"\n"
                      "expect Container:RectTransform.gameObject.childCount == 1\n"
                      "expect GameController.DisableInterfaceViewsDictionary == [[\"Event\"]]\n"
                      "press Close\n"
                      "expect ItemView.gameObject.activeSelf == false\n"
                      "expect Container:RectTransform.gameObject.childCount == 0\n"
                      "expect GameController.DisableInterfaceViewsDictionary == []\n"
                      "expect EventDetector.IsEnable == true\n"
                      "expect ItemsView.SelectedItemId == \"i1001\"\n"
                      "tap 540 600\n"  // now the blackboard's text: the bar is locked while it shows
                      "wait 0.2\n"
                      "expect TextWindow:TextView.isStartText == true\n"
                      "expect ItemsView.IsEnable == false\n"
                      "expect Slot1:Button.interactable == false\n"
                      "tap-object Slot1\n"
                      "expect ItemsView.SelectedItemId == \"i1001\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(InventoryTest, AnItemWithoutPicturesShowsAnEmptyFrameAndAnEmptyCloseUp) {
    RunResult r = Run({"i1001", "i1099"},
                      "expect-log \"Sprites/Items/i1099_icon\"\n"
                      "expect Slot1:ItemFrame.ItemImage.enabled == false\n"
                      "tap-object Slot1\n"
                      "tap-object Slot1\n"
                      "expect ItemView.gameObject.activeSelf == true\n"
                      "expect ItemView.lookItemId == \"i1099\"\n"
                      "expect Container:RectTransform.gameObject.childCount == 0\n"
                      "expect-log \"Prefabs/Items/i1099\"\n"
                      "press Close\n"
                      "tap-object Slot1\n"
                      "expect ItemView.gameObject.activeSelf == true\n");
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
