// The item bar: paging, arrows, icons, selection and the open request, as a
// table of short tap sequences; the enable switch; missing icons.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "InventoryFixture.h"

namespace kagi::test {
namespace {

// Tests the item bar without an item controller, so requests to open an item end in a list the
// test can read. Cases are written as short text steps that Step turns into calls on the bar.
// SlotIcons and YellowSlot then read the drawn state back from the images and frame colours, so
// that what is shown is checked as well as the stored page and selection. SetUp provides icons for
// i1 to i12.
class ItemsViewTest : public InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        std::vector<std::string> ids;
        for (int i = 1; i <= 12; ++i) ids.push_back("i" + std::to_string(i));
        UseItems(ids);
        // Without the item controller, OnOpenItem is free for the recorder set below.
        BuildScreen(false);
        bar->OnOpenItem = [this](int index) { opened.push_back(index); };
    }

    /// Runs one step of a case: "add" / "add+select" (the next item i<n>),
    /// "next", "prev", "tap <slot>", "delete <id>", "input off".
    void Step(const std::string& step) {
        // A verb without an argument leaves arg empty.
        std::istringstream words(step);
        std::string verb, arg;
        words >> verb >> arg;
        // The id follows from the number held: with six items the next is i7. After a delete the
        // count falls and a number could repeat, so a case should do its adding before it deletes.
        if (verb == "add") bar->AddItem(MakeItem("i" + std::to_string(bar->Items.size() + 1)));
        else if (verb == "add+select") bar->AddItem(MakeItem("i" + std::to_string(bar->Items.size() + 1)), true);
        else if (verb == "next") bar->NextPage();
        else if (verb == "prev") bar->PrevPage();
        else if (verb == "tap") bar->SelectItem(std::stoi(arg));
        else if (verb == "delete") bar->DeleteItem(arg);
        else if (verb == "input") manager->EnablePlayerInput = arg != "off";
        else FAIL() << "unknown step " << step;
    }

    /// Ids whose icons the five slots show ("" for a slot drawn empty).
    std::vector<std::string> SlotIcons() const {
        std::vector<std::string> icons;
        for (const Handle<ItemFrame>& frame : bar->itemFrames) {
            const Image* image = frame->ItemImage.Get();
            // An empty slot is recognised by its disabled image; the path is not looked at, so a
            // path left from an earlier item does no harm.
            if (!image->Enabled()) {
                icons.emplace_back();
                continue;
            }
            const std::string path = image->sprite.path;  // Sprites/Items/<id>_icon
            // Cuts the 14 characters of the folder and the 5 of _icon: Sprites/Items/i7_icon has
            // 21, which leaves the 2 of i7.
            icons.push_back(path.substr(std::string("Sprites/Items/").size(),
                                        path.size() - std::string("Sprites/Items/").size() - 5));
        }
        return icons;
    }
    /// The slot whose frame has the selected colour, -1 when none; fails on a colour that is neither.
    int YellowSlot() const {
        int yellow = -1;
        for (std::size_t i = 0; i < bar->itemFrames.size(); ++i) {
            const Color c = bar->itemFrames[i]->Frame->color;
            if (c == bar->selectedColor) {
                // Fails if an earlier slot already had the selected colour.
                EXPECT_EQ(yellow, -1) << "two selected frames";
                yellow = static_cast<int>(i);
            } else {
                EXPECT_EQ(c, bar->defaultColor) << "slot " << i;
            }
        }
        return yellow;
    }

    std::vector<int> opened;
};

TEST_F(ItemsViewTest, PagingSelectionAndOpenRequestsFollowTheTaps) {
    struct Case {
        const char* name;
        int items;                       // added without selection first
        std::vector<std::string> steps;  // then these
        int page;
        // Index into all items held, not a slot; -1 when nothing is selected.
        int selected;
        bool prevArrow;
        bool nextArrow;
        std::vector<std::string> icons;
        // Equals selected minus 5 times page when that falls within the five slots, otherwise -1:
        // index 6 is slot 1 on page 1 and is not visible on page 0.
        int yellowSlot;
        // Item indices passed to OnOpenItem, in order; the tap that selects adds none, each
        // further tap on the same item adds one.
        std::vector<int> opened;
    };
    const std::vector<std::string> none(5);
    // Five slots make a page, so item index 6 is page 1, slot 1, and eleven items end on page 2
    // with one icon. Five items still allow page 1, which is then empty. Deleting drops the
    // selection whichever id is named, even one not held, but keeps the page.
    const Case cases[] = {
        {"six items, page 0", 6, {}, 0, -1, false, true, {"i1", "i2", "i3", "i4", "i5"}, -1, {}},
        {"six items, next page", 6, {"next"}, 1, -1, true, false, {"i6", "", "", "", ""}, -1, {}},
        {"five items: next reaches an empty page", 5, {"next"}, 1, -1, true, false, none, -1, {}},
        {"five items: no further than page 1", 5, {"next", "next"}, 1, -1, true, false, none, -1, {}},
        {"no items: both arrows hidden, pages stay", 0, {"next", "prev", "prev"}, 0, -1, false, false, none, -1, {}},
        {"seventh item selected turns to its page",
         6,
         {"add+select"},
         1,
         6,
         true,
         false,
         {"i6", "i7", "", "", ""},
         1,
         {}},
        {"selection shows only on its page",
         6,
         {"add+select", "prev"},
         0,
         6,
         false,
         true,
         {"i1", "i2", "i3", "i4", "i5"},
         -1,
         {}},
        {"adding without selection keeps page and selection",
         3,
         {"tap 1", "add", "add", "add"},
         0,
         1,
         false,
         true,
         {"i1", "i2", "i3", "i4", "i5"},
         1,
         {}},
        {"deleting the only item of page 1 keeps page 1", 6, {"next", "delete i6"}, 1, -1, true, false, none, -1, {}},
        {"deleting another item clears the selection",
         3,
         {"tap 0", "delete i2"},
         0,
         -1,
         false,
         false,
         {"i1", "i3", "", "", ""},
         -1,
         {}},
        {"deleting the selected item clears the selection",
         3,
         {"tap 2", "delete i3"},
         0,
         -1,
         false,
         false,
         {"i1", "i2", "", "", ""},
         -1,
         {}},
        {"deleting an id not held still clears the selection",
         3,
         {"tap 2", "delete nope"},
         0,
         -1,
         false,
         false,
         {"i1", "i2", "i3", "", ""},
         -1,
         {}},
        {"an empty slot changes nothing",
         3,
         {"tap 1", "tap 4", "tap 4"},
         0,
         1,
         false,
         false,
         {"i1", "i2", "i3", "", ""},
         1,
         {}},
        {"first tap selects, later taps ask to open",
         3,
         {"tap 2", "tap 2", "tap 2"},
         0,
         2,
         false,
         false,
         {"i1", "i2", "i3", "", ""},
         2,
         {2, 2}},
        {"another item moves the selection without opening",
         3,
         {"tap 0", "tap 1"},
         0,
         1,
         false,
         false,
         {"i1", "i2", "i3", "", ""},
         1,
         {}},
        {"slots of page 1 index from 5",
         7,
         {"next", "tap 1", "tap 1"},
         1,
         6,
         true,
         false,
         {"i6", "i7", "", "", ""},
         1,
         {6}},
        {"turning pages keeps the selection",
         7,
         {"tap 0", "next", "prev"},
         0,
         0,
         false,
         true,
         {"i1", "i2", "i3", "i4", "i5"},
         0,
         {}},
        {"taps and page turns wait for player input",
         7,
         {"input off", "tap 0", "next", "input on", "tap 3"},
         0,
         3,
         false,
         true,
         {"i1", "i2", "i3", "i4", "i5"},
         3,
         {}},
        {"eleven items: three pages",
         11,
         {"next", "next", "next"},
         2,
         -1,
         true,
         false,
         {"i11", "", "", "", ""},
         -1,
         {}},
    };
    // The cases share one bar, so input, page, items, selection and recorded requests are put back
    // before each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->EnablePlayerInput = true;
        // The page has to be reset by hand, since SetItems clears the items and the selection but
        // keeps the page.
        bar->CurrentItemPage = 0;
        bar->SetItems({});
        opened.clear();
        for (int i = 0; i < c.items; ++i) Step("add");
        for (const std::string& step : c.steps) Step(step);
        EXPECT_EQ(bar->CurrentItemPage, c.page);
        EXPECT_EQ(bar->SelectedItemIndex, c.selected);
        EXPECT_EQ(bar->PrevArrowImage->Enabled(), c.prevArrow);
        EXPECT_EQ(bar->NextArrowImage->Enabled(), c.nextArrow);
        EXPECT_EQ(SlotIcons(), c.icons);
        EXPECT_EQ(YellowSlot(), c.yellowSlot);
        EXPECT_EQ(opened, c.opened);
        const Item* selected = bar->SelectedItem();
        // Where a case ends with a selection, its items are still i1, i2 and so on in order, so
        // index 6 must be i7. With no selection SelectedItem returns null, compared here as an
        // empty id.
        EXPECT_EQ(selected ? selected->Id : "", c.selected < 0 ? "" : "i" + std::to_string(c.selected + 1));
    }
    // Every id used above has an icon, so drawing must not have warned once.
    EXPECT_TRUE(Logged(LogLevel::Warning).empty());
}

TEST_F(ItemsViewTest, SetItemsReplacesTheItemsAndClearsTheSelectionButNotThePage) {
    for (int i = 0; i < 7; ++i) Step("add");
    Step("next");
    // Slot 0 of page 1 is index 5, so there is a selection for SetItems to clear.
    Step("tap 0");
    bar->SetItems({MakeItem("i9"), MakeItem("i8"), MakeItem("i9")});
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"i9", "i8", "i9"}));
    EXPECT_EQ(bar->SelectedItemIndex, -1);
    EXPECT_EQ(bar->CurrentItemPage, 1);
    // Three items reach only page 0, and the bar stays on page 1, so the five slots are drawn
    // empty.
    EXPECT_EQ(SlotIcons(), std::vector<std::string>(5));
    bar->DeleteItem("i9");
    EXPECT_EQ(BarIds(), std::vector<std::string>{"i8"}) << "every entry with the id goes";
}

TEST_F(ItemsViewTest, EnableSwitchSetsTheButtonsInteractableOnly) {
    bar->SetIsEnable(false);
    for (const Handle<Button>& button : bar->buttons) EXPECT_FALSE(button->interactable);
    for (int i = 0; i < 2; ++i) Step("add");
    // Calls SelectItem directly, past the buttons. The EnablePlayerInput flag is a different
    // switch, and that one does stop such calls.
    Step("tap 1");
    EXPECT_EQ(bar->SelectedItemIndex, 1) << "the switch governs the buttons, not code calls";
    bar->SetIsEnable(true);
    for (const Handle<Button>& button : bar->buttons) EXPECT_TRUE(button->interactable);
}

TEST_F(ItemsViewTest, AMissingIconLeavesAnEmptyFrameAndWarnsOnce) {
    bar->AddItem(MakeItem("i1"));
    // UseItems wrote no icon for this id, so loading it fails.
    bar->AddItem(MakeItem("noicon"));
    // The two taps and the explicit update draw the slot again and again; the warning must still
    // appear once.
    Step("tap 1");
    Step("tap 0");
    bar->UpdateItemPage();
    EXPECT_EQ(SlotIcons(), (std::vector<std::string>{"i1", "", "", "", ""}));
    EXPECT_EQ(bar->SelectedItemIndex, 0);
    Step("tap 1");
    EXPECT_EQ(YellowSlot(), 1) << "the empty frame is still the item's slot";
    const std::vector<std::string> warnings = Logged(LogLevel::Warning);
    // Stops the test before warnings[0] is read from an empty list.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Sprites/Items/noicon_icon"), std::string::npos) << warnings[0];
}

TEST_F(ItemsViewTest, ABarWithTooFewSlotsIsReportedAndDrawsTheSlotsItHas) {
    GameObject& object = world.CreateObject("ShortBar");
    // Inactive while the slots are added, so that activation sees the finished bar and counts
    // three slots.
    object.SetActive(false);
    ItemsView& shortBar = object.AddComponent<ItemsView>();
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = world.CreateObject("Slot", &object);
        ItemFrame& frame = slot.AddComponent<ItemFrame>();
        frame.Frame = &slot.AddComponent<Image>();
        frame.ItemImage = &world.CreateObject("Icon", &slot).AddComponent<Image>();
        shortBar.itemFrames.emplace_back(&frame);
    }
    object.SetActive(true);
    const std::vector<std::string> errors = Logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ShortBar: itemFrames has 3 slots, needs 5"), std::string::npos) << errors[0];

    // The fifth item is selected as it is added. Its index 4 is on page 0 but past the last of the
    // three slots, so drawing has to stop at the slots that exist while the selection is still
    // stored.
    for (int i = 1; i <= 5; ++i) shortBar.AddItem(MakeItem("i" + std::to_string(i)), i == 5);
    EXPECT_EQ(shortBar.SelectedItemIndex, 4);
    // The third slot is the last one there is and must still show its item.
    EXPECT_EQ(shortBar.itemFrames[2]->ItemImage->sprite.path, "Sprites/Items/i3_icon");
}

}  // namespace
}  // namespace kagi::test
