// The item close-up: opening, swapping in place, closing, the one interface
// lock it holds, taps reported to listeners, and a missing template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InventoryFixture.h"

namespace kagi::test {
namespace {

constexpr int EVENT = static_cast<int>(InterfaceViews::Event);

// Calls the close-up directly, with templates for i1 and i2 only. Its state is the item id, the
// clone and the key of its lock: Open sets them, a second Open swaps id and clone under the same
// key, and Close clears all of them.
class ItemViewTest : public InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        UseItems({"i1", "i2"});
        BuildScreen(false);
    }
};

TEST_F(ItemViewTest, OpenSwapAndCloseHoldOneLockAndOneClone) {
    view->Open("i1");
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    EXPECT_EQ(view->lookItemId, "i1");
    EXPECT_EQ(CloneShown(), "i1");
    EXPECT_EQ(Locks(), std::vector<int>{EVENT});
    const std::string key = view->disabledViewsKey;
    // A handle turns false once its object is destroyed, so keeping this one lets the test see the
    // old clone go after the swap.
    const ObjectHandle first = view->instantiateObj;

    view->Open("i1");
    EXPECT_EQ(view->instantiateObj, first) << "the item already shown changes nothing";
    EXPECT_EQ(view->disabledViewsKey, key);
    EXPECT_EQ(Locks().size(), 1u);

    view->Open("i2");
    EXPECT_FALSE(first) << "the old clone is destroyed";
    EXPECT_EQ(CloneShown(), "i2");
    EXPECT_EQ(view->lookItemId, "i2");
    EXPECT_EQ(view->disabledViewsKey, key) << "swapped in place under the same lock";
    EXPECT_EQ(Locks().size(), 1u);
    // One child proves that the old clone has left the container, not just that the handle points
    // elsewhere.
    EXPECT_EQ(view->Container->gameObject().ChildCount(), 1);

    const ObjectHandle second = view->instantiateObj;
    view->Close();
    EXPECT_FALSE(view->gameObject().ActiveSelf());
    EXPECT_FALSE(second);
    EXPECT_EQ(view->lookItemId, "");
    EXPECT_EQ(view->disabledViewsKey, "");
    EXPECT_TRUE(Locks().empty());

    // Reopens the id that was shown last. If Close left that id behind, this call would count as
    // the item already shown and do nothing.
    view->Open("i2");
    EXPECT_EQ(CloneShown(), "i2") << "opens again after closing";
    EXPECT_EQ(Locks().size(), 1u);
}

TEST_F(ItemViewTest, ConfiguredMaskIsLockedWhileOpenAndOtherLocksSurviveTheClose) {
    view->disabledViewsWhenOpen = InterfaceViewsMask(InterfaceViews::Event) | InterfaceViews::ItemList;
    // A second holder locks the interface under its own key, so the two locks overlap and each
    // must be released separately.
    const std::string text = game->AddDisableInterfaceViews(InterfaceViewsMask(GameController::TEXT_VIEW_LOCK));
    view->Open("i1");
    EXPECT_FALSE(bar->IsEnable());
    // With the other lock gone, only the close-up's mask can keep the bar disabled; the bar comes
    // back when Close drops that last lock.
    game->RemoveDisableInterfaceViews(text);
    EXPECT_FALSE(bar->IsEnable()) << "the close-up's own lock still covers the bar";
    view->Close();
    EXPECT_TRUE(bar->IsEnable());
    EXPECT_TRUE(Locks().empty());
}

TEST_F(ItemViewTest, RefusedInputLeavesEverythingAsItWas) {
    // The switch stops Open before it activates the object, stores the id or takes a lock.
    view->SetIsEnable(false);
    view->Open("i1");
    EXPECT_FALSE(view->gameObject().ActiveSelf()) << "Open while disabled does nothing";
    EXPECT_EQ(view->lookItemId, "");
    EXPECT_TRUE(Locks().empty());

    view->SetIsEnable(true);
    view->Open("i1");
    // Player input is a separate condition from the switch above: it holds back Close and TapItem.
    manager->EnablePlayerInput = false;
    view->Close();
    view->TapItem();
    EXPECT_TRUE(view->gameObject().ActiveSelf()) << "Close waits for player input";
    EXPECT_EQ(Locks().size(), 1u);
    EXPECT_EQ(CloneShown(), "i1");
    EXPECT_TRUE(taps.empty()) << "TapItem waits for player input";

    // Input is still off here, so the swap shows that Open does not read that flag.
    view->Open("i2");
    EXPECT_EQ(CloneShown(), "i2") << "Open is governed by the switch alone";
}

TEST_F(ItemViewTest, TapsReachEveryListenerInOrderWithTheIdShown) {
    // A recorder is already registered by the setup, which is why each tap puts the bare id ahead
    // of this entry.
    view->onTapItem.push_back([this](const std::string& id) { taps.push_back("second " + id); });
    view->onTapItem.push_back(nullptr);  // an empty listener is skipped
    // Nothing is open yet, and the tap is still reported, with an empty id. Listeners must expect
    // that.
    view->TapItem();
    view->Open("i2");
    view->TapItem();
    EXPECT_EQ(taps, (std::vector<std::string>{"", "second ", "i2", "second i2"}));
}

TEST_F(ItemViewTest, AMissingTemplateOpensAnEmptyCloseUpAndNamesThePath) {
    // There is no template for i9, yet Open still takes the lock and stores the id; only the clone
    // is absent.
    view->Open("i9");
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    EXPECT_EQ(view->lookItemId, "i9");
    EXPECT_EQ(CloneShown(), "");
    EXPECT_EQ(Locks().size(), 1u);
    view->TapItem();
    EXPECT_EQ(taps, std::vector<std::string>{"i9"}) << "the empty close-up still reports its item";

    view->Open("i1");
    EXPECT_EQ(CloneShown(), "i1") << "another item swaps in";
    view->Close();
    // After Close this is a full open that asks for the template again, so the single error below
    // shows that the miss was remembered.
    view->Open("i9");
    const std::vector<std::string> errors = Logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "a miss is looked up once";
    EXPECT_NE(errors[0].find("Prefabs/Items/i9"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace kagi::test
