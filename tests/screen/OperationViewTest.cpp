// Operation buttons: which buttons show, whether they react, and when a
// click runs its action.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "scenes/GameTypes.h"
#include "screen/OperationView.h"

namespace kagi {
namespace {

// Checks an operation view with three child buttons by calling its methods directly and reading
// the buttons' state back. Visibility, the enable switch and the manager's player input flag are
// set separately, and a click runs its action only when the last two are both on. The helpers list
// buttons as left, right, back, and the expected vectors follow that order.
class OperationViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        view = &world.CreateObject("Operation").AddComponent<OperationView>();
        view->LeftButton = &world.CreateObject("Left", &view->gameObject()).AddComponent<Button>();
        view->RightButton = &world.CreateObject("Right", &view->gameObject()).AddComponent<Button>();
        view->BackButton = &world.CreateObject("Back", &view->gameObject()).AddComponent<Button>();
    }
    std::vector<Button*> Buttons() const {
        return {view->LeftButton.Get(), view->RightButton.Get(), view->BackButton.Get()};
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (Button* b : Buttons()) shown.push_back(b->gameObject().ActiveSelf());
        return shown;
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> flags;
        for (Button* b : Buttons()) flags.push_back(b->interactable);
        return flags;
    }

    World world;
    GameManager* manager = nullptr;
    OperationView* view = nullptr;
};

// The mask names the whole set to show, so buttons left out are hidden: going from 7 to 0 clears
// all three, and 5 then brings back left and back without right.
TEST_F(OperationViewTest, ActivityShowsExactlyTheButtonsNamed) {
    struct Case {
        int buttons;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {7, {true, true, true}},
        {0, {false, false, false}},
        {5, {true, false, true}},  // Left + Back
        {2, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        view->SetButtunsActivity(Flags<ControlButton>(c.buttons));
        EXPECT_EQ(Shown(), c.shown);
    }
}

// Visibility is the active flag of each button's object, the enable switch its `interactable`
// flag. Neither call may touch the other's flag, and the switch reaches hidden buttons too.
TEST_F(OperationViewTest, EnableSwitchAndVisibilityAreIndependent) {
    view->SetButtunsActivity(ControlButton::Left);
    view->SetIsEnable(false);
    EXPECT_FALSE(view->IsEnable());
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

    // Buttons shown while the view is disabled must stay unresponsive until it is enabled again.
    view->SetButtunsActivity(Flags<ControlButton>(7));
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, false}));
    view->SetIsEnable(true);
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

// The click methods are called directly, bypassing the buttons' `interactable` flags, so the
// methods themselves must check both conditions.
TEST_F(OperationViewTest, ClickRunsItsActionOnlyWhenEnabledAndPlayerInputIsOn) {
    struct Case {
        bool enabled;
        bool input;
        int runs;  ///< actions run by one click on each of the three buttons
    };
    const Case cases[] = {{true, true, 3}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", input " << c.input);
        std::vector<char> ran;
        // Set anew for every case because the actions capture this round's `ran` by reference, and
        // it is gone when the round ends.
        view->OnClickLeftButton = [&] { ran.push_back('L'); };
        view->OnClickRightButton = [&] { ran.push_back('R'); };
        view->OnClickBackButton = [&] { ran.push_back('B'); };
        view->SetIsEnable(c.enabled);
        manager->EnablePlayerInput = c.input;
        view->ClickLeftButton();
        view->ClickRightButton();
        view->ClickBackButton();
        EXPECT_EQ(static_cast<int>(ran.size()), c.runs);
        // The count alone would miss swapped actions; the letters show that each button ran its
        // own.
        if (c.runs == 3) {
            EXPECT_EQ(ran, (std::vector<char>{'L', 'R', 'B'}));
        }
    }
}

// No action is assigned here, so each click has to cope with an empty one. The final check also
// shows that a view starts enabled, as nothing has called SetIsEnable.
TEST_F(OperationViewTest, ClickWithoutActionDoesNothing) {
    view->ClickLeftButton();
    view->ClickRightButton();
    view->ClickBackButton();
    EXPECT_TRUE(view->IsEnable());
}

}  // namespace
}  // namespace kagi
