// The soak's idle-lock check: a lock held while idle is a fault unless the
// text window shows or the item close-up is open and the lock is theirs.
#include <gtest/gtest.h>

#include <string>

#include "app/GameTypes.h"
#include "engine/scene/World.h"
#include "inventory/ItemView.h"
#include "screen/GameController.h"
#include "screen/TextView.h"
#include "soak/SoakMonitor.h"

namespace kagi {
namespace {

class SoakMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        GameObject& host = world.CreateObject("GameController");
        host.SetActive(false);  // fields first, then Awake wires them
        controller = &host.AddComponent<GameController>();
        textView = &world.CreateObject("Text").AddComponent<TextView>();
        itemView = &world.CreateObject("Item").AddComponent<ItemView>();
        itemView->gameObject().SetActive(false);
        controller->TextView = textView;
        controller->ItemView = itemView;
        host.SetActive(true);
    }

    World world;
    GameController* controller = nullptr;
    TextView* textView = nullptr;
    ItemView* itemView = nullptr;
};

TEST_F(SoakMonitorTest, LocksOfViewsOnScreenAreExplainedAndAnyOtherIsNamed) {
    EXPECT_EQ(SoakMonitor::UnexplainedLocks(*controller), "");

    // The text window's lock while it shows, the close-up's while it is open.
    for (const auto& hook : textView->OnActive) hook();
    textView->gameObject().SetActive(true);
    ASSERT_FALSE(controller->textviewkey.empty());
    itemView->gameObject().SetActive(true);
    itemView->disabledViewsKey = controller->AddDisableInterfaceViews(InterfaceViews::ItemList);
    EXPECT_EQ(SoakMonitor::UnexplainedLocks(*controller), "");

    // The same keys with their views gone, and a lock nobody shows.
    itemView->gameObject().SetActive(false);
    const std::string stray = controller->AddDisableInterfaceViews(InterfaceViews::Event);
    const std::string found = SoakMonitor::UnexplainedLocks(*controller);
    EXPECT_NE(found.find(itemView->disabledViewsKey), std::string::npos) << found;
    EXPECT_NE(found.find(stray), std::string::npos) << found;
    EXPECT_EQ(found.find(controller->textviewkey), std::string::npos) << found;

    const std::string hidden = controller->AddInactiveInterfaceViews(InterfaceViews::Menu);
    EXPECT_NE(SoakMonitor::UnexplainedLocks(*controller).find("inactive locks " + hidden), std::string::npos);
}

}  // namespace
}  // namespace kagi
