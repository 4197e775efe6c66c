// The item controller: filling the bar from the saved table, getting and
// deleting items (table saved, bar and close-up in step), opening through
// the bar, the three listener kinds, and refused ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InventoryFixture.h"

namespace kagi::test {
namespace {

// Drives the item controller and checks that the saved table, the bar and the close-up agree after
// each change. A test normally writes the table with SaveItems first and then calls BuildScreen,
// because the controller fills the bar when its object is activated. Items then arrive and leave
// through the controller, while taps go through the bar or the close-up as a player's would. SetUp
// gives nine ids a close-up template and an icon.
class ItemControllerTest : public InventoryFixture {
protected:
    void SetUp() override {
        // Must run first: it creates the private folder that UseItems writes into.
        InventoryFixture::SetUp();
        UseItems({"A", "B", "C", "i1", "i2", "i3", "i4", "i5", "i6"});
    }
};

TEST_F(ItemControllerTest, AFreshScreenShowsTheSavedItemsInOrderWithNothingSelected) {
    // Saved out of alphabetical order, so a bar that sorted its items would fail.
    SaveItems({"C", "A", "B"});
    BuildScreen();
    EXPECT_EQ(ItemController::Instance(), controller);
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(bar->CurrentItemPage, 0);
    EXPECT_EQ(controller->SelectedItem(), nullptr);
    EXPECT_EQ(bar->itemFrames[2]->ItemImage->sprite.path, "Sprites/Items/B_icon");
}

TEST_F(ItemControllerTest, TheCloseUpNamesTheItemWithItsDescriptionAndAnArrivalSaysItWasGot) {
    // Replaces the plain template from SetUp with one that carries a description, before anything
    // opens i2.
    UseItemTemplate("i2", R"({"name": "i2Picture", "components": [{"type": "RectTransform"},
                              {"type": "ItemInfo", "Description": "のりでしっかり閉じてある。"}]})");
    SaveItems({"i1"});
    BuildScreen();
    // The fixture wires no texts to the close-up, so this test adds its own.
    Text& name = world.CreateObject("Name", &view->gameObject()).AddComponent<Text>();
    Text& description = world.CreateObject("Description", &view->gameObject()).AddComponent<Text>();
    view->NameText = Handle<Text>(&name);
    view->DescriptionText = Handle<Text>(&description);

    controller->GetItem(MakeItem("i2"), true);
    EXPECT_EQ(name.text, "名前i2") << "the arrival line is off by default";
    EXPECT_EQ(description.text, "のりでしっかり閉じてある。");
    // Opened over i2 without closing first: the description of i2 must be cleared, not left
    // standing.
    view->Open("i1");
    EXPECT_EQ(name.text, "名前i1");
    EXPECT_EQ(description.text, "") << "a template without ItemInfo has no description";
    view->Close();
    EXPECT_EQ(name.text, "");

    controller->AnnounceArrival = true;
    controller->GetItem(MakeItem("i3"), true);
    EXPECT_EQ(name.text, "名前i3を手に入れた。");
    view->Close();
    // The arrival line belongs to the moment of getting the item; opening the same item later
    // shows its name again.
    view->Open("i3");
    EXPECT_EQ(name.text, "名前i3") << "looked at again, the name alone";
}

TEST_F(ItemControllerTest, GettingAnItemSavesItAndWithOpenSelectsTurnsAndOpens) {
    // Five items fill page 0, so the next one gets index 5, the first slot of page 1.
    SaveItems({"i1", "i2", "i3", "i4", "i5"});
    BuildScreen();

    controller->GetItem(MakeItem("A"), false);
    EXPECT_NE(SavedItems().find("i5,名前i5,0\nA,名前A,0"), std::string::npos) << SavedItems();
    EXPECT_EQ(BarIds().back(), "A");
    // A was added without opening, so the bar stays on page 0 although A sits on page 1.
    EXPECT_EQ(bar->CurrentItemPage, 0);
    EXPECT_EQ(controller->SelectedItem(), nullptr);
    EXPECT_FALSE(view->gameObject().ActiveSelf());

    controller->GetItem(MakeItem("B"), true);
    EXPECT_NE(SavedItems().find("A,名前A,0\nB,名前B,0"), std::string::npos) << SavedItems();
    EXPECT_TRUE(controller->IsSelected("B"));
    // B has index 6, and 6 / 5 gives page 1.
    EXPECT_EQ(bar->CurrentItemPage, 1);
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    EXPECT_EQ(CloneShown(), "B");
    // The open close-up holds exactly one disable lock, with the Event mask.
    EXPECT_EQ(Locks(), std::vector<int>{static_cast<int>(InterfaceViews::Event)});

    controller->GetItem(MakeItem("B"), false);
    // Five saved items, then A, B and B again make 8 rows; a repeated id is neither merged nor
    // refused.
    EXPECT_EQ(ItemCsv::GetCsv().All().size(), 8u) << "an item already held is held twice";
}

TEST_F(ItemControllerTest, TheBarOpensTheSelectedItemOnItsSecondTap) {
    SaveItems({"A", "B"});
    BuildScreen();
    bar->SelectItem(1);
    EXPECT_FALSE(view->gameObject().ActiveSelf()) << "the first tap only selects";
    EXPECT_TRUE(controller->IsSelectItem("B"));
    bar->SelectItem(1);
    EXPECT_EQ(CloneShown(), "B");
    // The selection is still on B, so the first of these taps moves it to A and the second opens
    // A.
    bar->SelectItem(0);
    bar->SelectItem(0);
    EXPECT_EQ(CloneShown(), "A") << "swapped in the open close-up";
    // Index 7 is beyond the two items held; the selected item A is what opens.
    controller->OpenItem(7);
    EXPECT_EQ(CloneShown(), "A") << "the index is not used";
}

TEST_F(ItemControllerTest, DeletingSavesRemovesFromTheBarAndEmptiesTheCloseUpShowingIt) {
    SaveItems({"A", "B", "A", "C"});
    BuildScreen();
    // Two taps on slot 3: the first selects C, the second opens it.
    bar->SelectItem(3);
    bar->SelectItem(3);
    ASSERT_EQ(CloneShown(), "C");
    controller->DeleteItem("nope");
    EXPECT_EQ(CloneShown(), "C") << "another id leaves the close-up alone";
    controller->DeleteItem(MakeItem("C"));
    EXPECT_EQ(CloneShown(), "") << "the close-up lets go of the deleted item with the bar";
    EXPECT_TRUE(view->gameObject().ActiveSelf()) << "and stays open for what the use gives";
    EXPECT_EQ(controller->SelectedItem(), nullptr);

    // The bar now holds A, B, A, so this selects B. Deleting A clears the selection even though B
    // stays.
    bar->SelectItem(1);
    controller->DeleteItem("A");
    EXPECT_EQ(BarIds(), std::vector<std::string>{"B"}) << "both entries leave the bar";
    // The table held A, B, A and loses its last A, while the bar dropped both; until the next Init
    // the two differ by one A.
    EXPECT_EQ(SavedItems(), "\xEF\xBB\xBFId,Name,State\nA,名前A,0\nB,名前B,0") << "the last record leaves the table";
    EXPECT_EQ(controller->SelectedItem(), nullptr);

    controller->DeleteItem("nope");
    EXPECT_EQ(SavedItems(), "\xEF\xBB\xBFId,Name,State\nA,名前A,0\nB,名前B,0") << "saved unchanged";

    // Init fills the bar from the table again, which brings the remaining A back.
    controller->Init();
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"A", "B"})) << "the remaining record shows again";
}

TEST_F(ItemControllerTest, ListenersFireOnTheirKindOfUse) {
    enum class Kind { Tap, OneWay, TwoWay };
    struct Case {
        const char* name;
        Kind kind;
        std::string first, second;  // Tap: target; OneWay: select, target; TwoWay: the two ids
        std::string shown;          // the item in the close-up when it is tapped
        std::string selected;       // the item selected in the bar; "" none
        bool fires;
    };
    // One way takes the tool first and the target second: the tool must be selected in the bar
    // while the target is shown. Two way accepts the pair in either order, but one item must be
    // shown and the other selected, so A shown with A selected does not fire.
    const Case cases[] = {
        {"tap, other item selected", Kind::Tap, "A", "", "A", "B", true},
        {"tap, nothing selected", Kind::Tap, "A", "", "A", "", true},
        {"tap, another item shown", Kind::Tap, "A", "", "B", "A", false},
        {"tap, case differs", Kind::Tap, "a", "", "A", "", false},
        {"one way, B on A", Kind::OneWay, "B", "A", "A", "B", true},
        {"one way, registered the other way round", Kind::OneWay, "A", "B", "A", "B", false},
        {"one way, nothing selected", Kind::OneWay, "B", "A", "A", "", false},
        {"one way, wrong tool", Kind::OneWay, "B", "A", "A", "C", false},
        {"two way, A then B", Kind::TwoWay, "A", "B", "A", "B", true},
        {"two way, B then A", Kind::TwoWay, "B", "A", "A", "B", true},
        {"two way, shown item selected", Kind::TwoWay, "A", "B", "A", "A", false},
        {"two way, third item", Kind::TwoWay, "A", "B", "A", "C", false},
        {"two way, nothing selected", Kind::TwoWay, "A", "B", "A", "", false},
    };
    SaveItems({"A", "B", "C"});
    BuildScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Listeners of the previous case refer to its own fired counter, which no longer exists,
        // so they must be removed before the next tap.
        view->onTapItem.clear();
        int fired = 0;
        auto count = [&fired] { ++fired; };
        if (c.kind == Kind::Tap) controller->AddListenerTapItem(c.first, count);
        if (c.kind == Kind::OneWay) controller->AddListenerUseItemOneWay(c.first, c.second, count);
        if (c.kind == Kind::TwoWay) controller->AddListenerUseItemTwoWay(c.first, c.second, count);
        // Maps A, B, C to 0, 1, 2, the order saved above. The index is set directly, so selecting
        // the item in the close-up does not count as a second tap that opens something.
        bar->SelectedItemIndex = c.selected.empty() ? -1 : c.selected[0] - 'A';
        view->Open(c.shown);
        // Tapped twice to show that a listener stays registered after it has run.
        view->TapItem();
        view->TapItem();
        EXPECT_EQ(fired, c.fires ? 2 : 0) << "a matching listener runs on every tap";
    }
}

TEST_F(ItemControllerTest, OneTapRunsEveryMatchingListenerInRegistrationOrder) {
    SaveItems({"A", "B"});
    BuildScreen();
    std::vector<std::string> runs;
    controller->AddListenerUseItemTwoWay("A", "B", [&] { runs.push_back("two way"); });
    controller->AddListenerTapItem("A", [&] { runs.push_back("tap"); });
    controller->AddListenerTapItem("A", nullptr);  // a listener without action does nothing
    controller->AddListenerUseItemOneWay("B", "A", [&] {
        runs.push_back("one way");
        controller->DeleteItem("B");  // an event using up its tool
    });
    // Matched B with A until the listener before it deleted B and so cleared the selection. Each
    // listener's condition is therefore tested when its turn comes, not once for the whole tap.
    controller->AddListenerUseItemTwoWay("B", "A", [&] { runs.push_back("two way, after the delete"); });
    // Two taps open A; the single tap on slot 1 then selects B and leaves A in the close-up.
    bar->SelectItem(0);
    bar->SelectItem(0);
    bar->SelectItem(1);
    view->TapItem();
    EXPECT_EQ(runs, (std::vector<std::string>{"two way", "tap", "one way"}));
    EXPECT_EQ(taps, std::vector<std::string>{"A"});
}

TEST_F(ItemControllerTest, AnIdThatIsNotAPlainNameIsNotGiven) {
    BuildScreen();
    // Empty, a path, the table's field separator, its row separator and a space: ids that would
    // break a table row or a file path, or are not plain names.
    for (const std::string id : {"", "../Scenes/MainScene", "a,b", "a\nb", "i 1"}) {
        SCOPED_TRACE(id);
        controller->GetItem(MakeItem(id), true);
    }
    // Nothing was saved beforehand, so an absent file shows that the id is refused before the
    // table is written.
    EXPECT_EQ(SavedItems(), "<absent>");
    EXPECT_TRUE(bar->Items.empty());
    EXPECT_FALSE(view->gameObject().ActiveSelf());
    EXPECT_EQ(Logged(LogLevel::Error).size(), 5u);
}

TEST_F(ItemControllerTest, ASecondControllerDestroysItselfAndLeavesTheBarToTheFirst) {
    SaveItems({"A"});
    BuildScreen();
    GameObject& other = world.CreateObject("Other");
    // Kept inactive until both views are wired, since activation is what starts the controller.
    other.SetActive(false);
    ItemController& second = other.AddComponent<ItemController>();
    second.ItemsView = bar;
    second.ItemView = view;
    other.SetActive(true);
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_EQ(ItemController::Instance(), controller);
    // Selecting and then opening proves that the second controller did not take over the bar's
    // open request or cut it when it went.
    bar->SelectItem(0);
    bar->SelectItem(0);
    EXPECT_EQ(CloneShown(), "A") << "the bar still opens through the live controller";
}

}  // namespace
}  // namespace kagi::test
