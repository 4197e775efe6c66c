// The game controller's lock sets: single masks, several locks at once,
// releases, the inactive set, the text window's hooks and game clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "events/EventDetector.h"
#include "scenes/GameTypes.h"
#include "screen/GameController.h"
#include "screen/InterfaceView.h"
#include "screen/MenuView.h"
#include "screen/OperationView.h"
#include "screen/TextView.h"

namespace kagi {
namespace {

/// IsEnable of operation, item bar, item close-up, menu, touch detection.
using Enabled = std::array<bool, 5>;
// The five places keep the order used in State() and Expected(); changing it in one means changing
// it in all, and in the tables of the tests.
constexpr Enabled ALL_ENABLED{true, true, true, true, true};

// Builds a controller with one view of each sort and reads their switches back as one array. The
// world owns the objects; the pointers are the tests' own way to them and stay usable when a
// handle in the controller is cleared.
class InterfaceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any component is added to the world.
        RegisterGameTypes();
        GameObject& host = world.CreateObject("GameController");
        host.SetActive(false);  // fields first, then Awake wires them
        controller = &host.AddComponent<GameController>();

        operation = &world.CreateObject("Operation").AddComponent<OperationView>();
        // The button is a child of the operation view and is also set as its left button, so a
        // test can see whether a lock reaches it.
        leftButton = &world.CreateObject("Left", &operation->gameObject()).AddComponent<Button>();
        operation->LeftButton = leftButton;
        itemsView = &world.CreateObject("Items").AddComponent<InterfaceView>();
        itemView = &world.CreateObject("Item").AddComponent<InterfaceView>();
        menuView = &world.CreateObject("Menu").AddComponent<MenuView>();
        eventDetector = &world.CreateObject("Detector").AddComponent<EventDetector>();
        textView = &world.CreateObject("Text").AddComponent<TextView>();
        // Added before the controller wakes, to show that the controller appends its own hook and
        // does not replace what is there.
        textView->OnActive.push_back([this] { hooks.push_back("earlier active"); });

        controller->OperationView = operation;
        controller->ItemsView = itemsView;
        controller->ItemView = itemView;
        controller->MenuView = menuView;
        controller->EventDetector = eventDetector;
        controller->TextView = textView;
        // The controller wakes here and wires itself to the views, so every field above has to be
        // set by now.
        host.SetActive(true);
    }

    // Reads the switches, not whether the objects are active, so a hidden view can still count as
    // enabled.
    Enabled State() const {
        return {operation->IsEnable(), itemsView->IsEnable(), itemView->IsEnable(), menuView->IsEnable(),
                eventDetector->IsEnable()};
    }
    // The array a correct controller must show while `mask` is held: a view is enabled exactly
    // when its bit is not set.
    static Enabled Expected(InterfaceViewsMask mask) {
        return {!mask.Any(InterfaceViews::Operation), !mask.Any(InterfaceViews::ItemList),
                !mask.Any(InterfaceViews::Item), !mask.Any(InterfaceViews::Menu), !mask.Any(InterfaceViews::Event)};
    }
    // Calls the hooks in order, standing in for the text window opening or closing.
    static void Run(const std::vector<Action>& actions) {
        for (const auto& action : actions) action();
    }

    World world;
    GameController* controller = nullptr;
    OperationView* operation = nullptr;
    Button* leftButton = nullptr;
    InterfaceView* itemsView = nullptr;
    InterfaceView* itemView = nullptr;
    MenuView* menuView = nullptr;
    EventDetector* eventDetector = nullptr;
    TextView* textView = nullptr;
    std::vector<std::string> hooks;
};

TEST_F(InterfaceLockTest, TextWindowLocksButtonsItemBarAndTouchesUntilItCloses) {
    EXPECT_FALSE(textView->gameObject().ActiveSelf()) << "the window's object is hidden on creation";
    ASSERT_EQ(textView->OnActive.size(), 2u) << "the lock is added to what the hook held";

    // The window itself is never shown here; running its hooks is enough to take the lock.
    Run(textView->OnActive);
    EXPECT_EQ(hooks, std::vector<std::string>{"earlier active"});
    // The key is kept in the controller, because the closing hook needs it to release the same
    // lock.
    EXPECT_EQ(controller->textviewkey.size(), 8u);
    // Operation, item bar and touches are locked, while the item close-up and the menu stay on.
    EXPECT_EQ(State(), (Enabled{false, false, true, true, false}));
    EXPECT_FALSE(leftButton->interactable);

    Run(textView->OnInactive);
    EXPECT_EQ(State(), ALL_ENABLED);
    EXPECT_TRUE(leftButton->interactable);
    // Beyond the switches being back, no entry may stay behind, or a later release would lock the
    // views again.
    EXPECT_TRUE(controller->DisableInterfaceViewsDictionary.empty());
}

TEST_F(InterfaceLockTest, OneLockDisablesExactlyItsMaskAndItsReleaseRestoresAll) {
    struct Case {
        const char* name;
        InterfaceViewsMask mask;
        Enabled whileHeld;
    };
    // The expected arrays are written out rather than computed, so this table also checks the
    // meaning of the bits. 19 locks operation, item bar and touches; 27 is 19 plus 8, and the one
    // view it adds is the menu.
    const Case cases[] = {
        {"None", InterfaceViews::None, ALL_ENABLED},
        {"All", InterfaceViews::All, {false, false, false, false, false}},
        {"text window 19", InterfaceViewsMask(19), {false, false, true, true, false}},
        {"transition 27", InterfaceViewsMask(27), {false, false, true, false, false}},
        {"item close-up", InterfaceViews::Event, {true, true, true, true, false}},
        {"Item", InterfaceViews::Item, {true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = controller->AddDisableInterfaceViews(c.mask);
        EXPECT_EQ(key.size(), 8u);
        EXPECT_EQ(State(), c.whileHeld);
        controller->RemoveDisableInterfaceViews(key);
        // Each case has to end with everything enabled, as the next one starts from there with the
        // same controller.
        EXPECT_EQ(State(), ALL_ENABLED);
    }
}

TEST_F(InterfaceLockTest, SeveralLocksKeepEachHoldersViewsLockedInAnyReleaseOrder) {
    // Text window, item close-up and a view transition, taken together.
    const std::vector<InterfaceViewsMask> masks{InterfaceViewsMask(19), InterfaceViews::Event, InterfaceViewsMask(27)};
    // Must start in ascending order: next_permutation returns false after the last order, so a
    // sorted start gives all six.
    std::vector<int> order{0, 1, 2};
    do {
        std::vector<std::string> keys;
        // Starts out empty and gathers the masks taken so far, so the state is checked after each
        // lock and not just at the end.
        InterfaceViewsMask held;
        for (InterfaceViewsMask mask : masks) {
            keys.push_back(controller->AddDisableInterfaceViews(mask));
            held |= mask;
            EXPECT_EQ(State(), Expected(held));
        }
        std::vector<bool> released(masks.size(), false);
        // Keys are released by index. Touches are in all three masks, so they come back only with
        // the last release, whichever that is.
        for (int index : order) {
            controller->RemoveDisableInterfaceViews(keys[index]);
            released[index] = true;
            // The expected state is worked out anew from the locks still held. Releasing the
            // transition first leaves the text window and the close-up, so only the menu comes
            // back; releasing the text window first changes nothing, since 27 covers all of 19.
            InterfaceViewsMask remaining;
            for (std::size_t i = 0; i < masks.size(); ++i) {
                if (!released[i]) remaining |= masks[i];
            }
            EXPECT_EQ(State(), Expected(remaining)) << "after releasing lock " << index;
        }
        // Checked in each round, as the next order starts with the same controller and needs an
        // empty set.
        EXPECT_TRUE(controller->DisableInterfaceViewsDictionary.empty());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(InterfaceLockTest, ReleasingTwiceOrAnUnheldKeyChangesNothingButReappliesTheSet) {
    const std::string operationKey = controller->AddDisableInterfaceViews(InterfaceViews::Operation);
    const std::string menuKey = controller->AddDisableInterfaceViews(InterfaceViews::Menu);
    controller->RemoveDisableInterfaceViews(menuKey);
    // The key is already gone, so this must neither fail nor take away the lock on the operation
    // view.
    controller->RemoveDisableInterfaceViews(menuKey);
    EXPECT_EQ(controller->DisableInterfaceViewsDictionary.size(), 1u);
    EXPECT_EQ(State(), (Enabled{false, true, true, true, true}));

    // A view switched off behind the controller's back is rewritten by any release.
    itemView->SetIsEnable(false);
    controller->RemoveDisableInterfaceViews(controller->textviewkey);  // empty: no text shown yet
    // The close-up is on again although no lock had held it: a release writes every switch from
    // the set, even when its key matches nothing.
    EXPECT_EQ(State(), (Enabled{false, true, true, true, true}));
    controller->RemoveDisableInterfaceViews(operationKey);
    EXPECT_EQ(State(), ALL_ENABLED);
}

TEST_F(InterfaceLockTest, ViewsThatAreNotSetAreSkipped) {
    // Clears the controller's handle only; the view itself lives on, and State() still reads it
    // through the fixture's pointer.
    controller->ItemView.Reset();
    controller->MenuView.Reset();
    controller->AddDisableInterfaceViews(InterfaceViews::All);
    // The lock asks for all five, but the two views the controller no longer knows keep their
    // switches on.
    EXPECT_EQ(State(), (Enabled{false, false, true, true, false}));
}

TEST_F(InterfaceLockTest, InactiveSetHidesViewsAndLeavesTheirSwitches) {
    // The first value is wrapped in a mask so that the two can be joined with the mask's own
    // operator.
    const std::string menuAndTouch = controller->AddInactiveInterfaceViews(InterfaceViewsMask(InterfaceViews::Menu) |
                                                                           InterfaceViews::Event);
    // The menu is now held by two locks and the touch detection by one, which is what the releases
    // below tell apart.
    const std::string menu = controller->AddInactiveInterfaceViews(InterfaceViews::Menu);
    EXPECT_FALSE(menuView->gameObject().ActiveSelf());
    EXPECT_FALSE(eventDetector->gameObject().ActiveSelf());
    EXPECT_TRUE(operation->gameObject().ActiveSelf());
    EXPECT_TRUE(itemView->gameObject().ActiveSelf());
    // Hiding and disabling are separate sets: the hidden views still report that they are enabled.
    EXPECT_EQ(State(), ALL_ENABLED);

    // Releases the lock on both views; only the touch detection, held by nothing else, may come
    // back.
    controller->RemoveInactiveInterfaceViews(menuAndTouch);
    EXPECT_FALSE(menuView->gameObject().ActiveSelf()) << "still held by the other lock";
    EXPECT_TRUE(eventDetector->gameObject().ActiveSelf());
    controller->RemoveInactiveInterfaceViews(menu);
    EXPECT_TRUE(menuView->gameObject().ActiveSelf());
}

TEST_F(InterfaceLockTest, GameClearRunsListenersInOrderAdded) {
    std::vector<int> ran;
    controller->GameClear();  // no listener: nothing happens
    // `i` is captured by value, so each listener keeps its own number; a reference would refer to
    // a loop variable that is gone when they run.
    for (int i = 1; i <= 3; ++i) controller->onGameClear.push_back([&ran, i] { ran.push_back(i); });
    controller->GameClear();
    // Each listener ran once, which also shows that the first call left nothing behind to run
    // later.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(InterfaceLockTest, SecondControllerDestroysItsOwnObject) {
    // The fixture's controller already holds the single instance, so this one loses as soon as it
    // is added.
    GameController& second = world.CreateObject("Second").AddComponent<GameController>();
    // The object is marked as destroyed but can still be read here, as no frame has passed since.
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    EXPECT_EQ(GameController::Instance(), controller);
    // The count is still the fixture's hook and the first controller's; a third would lock the
    // views twice for one text window.
    EXPECT_EQ(textView->OnActive.size(), 2u) << "the loser wires nothing";
}

}  // namespace
}  // namespace kagi
