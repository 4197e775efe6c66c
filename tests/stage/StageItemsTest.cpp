// The stage components that ask the item bar what is selected, on the real
// bar and item controller: the text event that needs an item, and the box
// "i1013", whose keyhole does nothing with another item selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventObject.h"
#include "inventory/InventoryFixture.h"
#include "stage/EventText.h"
#include "stage/i1013.h"

namespace kagi::test {
namespace {

class StageItemsTest : public InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        UseItems({"i1011", "i1013", "i1001"});
        SaveItems({"i1011", "i1013", "i1001"});
        BuildScreen();
    }
    /// A hot spot of key `key` and index `index` listened to by `component`.
    EventObject& SpotFor(EventBase& component, const std::string& key, int index = 0) {
        auto& spot =
            world.CreateObject(key + std::to_string(index), &component.gameObject()).AddComponent<EventObject>();
        spot.Key = key;
        spot.Index = index;
        component.EventObjects.emplace_back(&spot);
        return spot;
    }
};

TEST_F(StageItemsTest, ATextThatNeedsAnItemSpeaksOnlyWhileThatItemIsSelected) {
    auto& lens = world.CreateObject("SmallPrint").AddComponent<EventText>();
    lens.Texts = {"虫めがねで見ると、小さな字が読めた。"};
    lens.NeedSelectItem = true;
    lens.TargetItemId = "i1011";
    EventObject& spot = SpotFor(lens, "Tap");
    world.Frame(1.0f / 60);
    TextView& text = *game->TextView.Get();

    bar->SelectItem(2);  // another item
    spot.Touch();
    EXPECT_FALSE(text.isStartText);
    bar->SelectItem(0);
    spot.Touch();
    EXPECT_TRUE(text.isStartText);
    EXPECT_EQ(text.scenarios, lens.Texts);
}

TEST_F(StageItemsTest, TheKeyholeOfTheBoxIgnoresAnyItemButTheSilverKey) {
    auto& box = world.CreateObject("i1013").AddComponent<i1013>();
    for (int k = 0; k < 4; ++k) {
        GameObject& look = world.CreateObject("Look" + std::to_string(k), &box.gameObject());
        look.SetActive(k == 0);
        box.ItemsStates.emplace_back(&look);
    }
    EventObject& keyhole = SpotFor(box, "set_state", 3);
    world.Frame(1.0f / 60);
    for (int slot : {1, 2}) {  // the box itself, then an unrelated item
        bar->SelectItem(slot);
        keyhole.TouchUp();
        EXPECT_FALSE(box.ItemsStates[3]->ActiveSelf()) << "slot " << slot;
        EXPECT_TRUE(box.ItemsStates[0]->ActiveSelf());
    }
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"i1011", "i1013", "i1001"}));
}

}  // namespace
}  // namespace kagi::test
