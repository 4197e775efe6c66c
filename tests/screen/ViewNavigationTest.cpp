// View navigation in a small main scene (tests/fixtures/screen): scene
// start, stepping and hand-overs, close-ups and going back. Time is driven
// by hand; the close-ups' transition effects last 0.25 s.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/script/PathReader.h"
#include "engine/ui/Button.h"
#include "scenes/GameTypes.h"
#include "screen/GameController.h"
#include "screen/OperationView.h"
#include "screen/ViewController.h"
#include "support/RunFor.h"

namespace kagi {
namespace {

using Names = std::pair<std::string, std::string>;

// The tests build the Navigation scene and move between two main views and two close-ups, through
// the on-screen buttons or by calling ViewController directly. OpenView, OpenMainView and BackView
// report a pair of names, from and to, which the listeners of SetUp collect in order. The current
// view may change later than the report, since a transition or fade has to run first, and during
// that time an entry in the game controller's dictionary locks the interface. World frames move
// all of this on, so checks before and after a frame pin down the order.
constexpr float STEP = 0.05f;  ///< seconds per hand-driven frame

class ViewNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/tests/fixtures/screen");
        // The log is shared by the whole test program, so the count before the build limits the
        // check to lines written by this scene.
        const std::size_t logStart = Log::Count();
        ASSERT_TRUE(SceneBuilder::BuildScene(world, "Navigation"));
        for (const LogLine& line : Log::LinesSince(logStart)) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
        views = ViewController::Instance();
        game = GameController::Instance();
        ASSERT_NE(views, nullptr);
        ASSERT_NE(game, nullptr);
        classroom = View<MainView>("Classroom");
        hall = View<MainView>("Hall");
        board = View<SpotView>("Board");
        chalk = View<SpotView>("Chalk");
        operation = game->OperationView.Get();
        ASSERT_NE(operation, nullptr);
        // The listeners are added before the first frame, so the opening of the initial view is
        // recorded as well.
        views->onOpen.push_back([this](const std::string& a, const std::string& b) { opened.emplace_back(a, b); });
        views->onBack.push_back([this](const std::string& a, const std::string& b) { backs.emplace_back(a, b); });
    }
    void TearDown() override { Resources::ClearCache(); }

    template <class T>
    T* View(const std::string& name) {
        GameObject* object = world.FindPath("Canvas/Views/" + name);
        // A missing object gives null instead of a crash, and the check below names the view that
        // was not found.
        T* view = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(view, nullptr) << name;
        return view;
    }
    /// Runs the first frames: the initial view opens and lays itself out.
    void StartScene() {
        world.Frame(STEP);
        world.Frame(STEP);
    }
    void RunFor(double seconds) {
        test::RunFor(seconds, STEP, [&] { world.Frame(STEP); });
    }
    void Press(const Handle<Button>& button) { button->Press(); }
    /// Visibility of the left, right and back buttons.
    std::vector<bool> Shown() const {
        // The order is left, right, back, and the expected lists in the tests follow it.
        return {operation->LeftButton->gameObject().ActiveSelf(), operation->RightButton->gameObject().ActiveSelf(),
                operation->BackButton->gameObject().ActiveSelf()};
    }
    BaseView* Current() const { return views->CurrentView.Get(); }
    std::size_t Locks() const { return game->DisableInterfaceViewsDictionary.size(); }
    std::string ReadCurrentName() {
        // The name is read by its text path, so this also covers following the CurrentView handle
        // to the object behind it.
        PathResult result = ReadPath(world, "ViewController.CurrentView.DisplayName");
        EXPECT_TRUE(result.ok) << result.error;
        return result.ok ? result.value.json.get<std::string>() : std::string();
    }
    static GameObject* Spots(BaseView* view) { return view->_eventObjects.Get(); }

    World world;
    ViewController* views = nullptr;
    GameController* game = nullptr;
    OperationView* operation = nullptr;
    MainView* classroom = nullptr;
    MainView* hall = nullptr;
    SpotView* board = nullptr;
    SpotView* chalk = nullptr;
    std::vector<Names> opened;
    std::vector<Names> backs;
};

TEST_F(ViewNavigationTest, SceneStartOpensTheInitialViewCentredWithAnEmptyFirstName) {
    for (BaseView* view : std::vector<BaseView*>{classroom, hall, board, chalk}) {
        EXPECT_FALSE(view->gameObject().ActiveSelf()) << "every view is closed on creation";
    }
    StartScene();
    EXPECT_EQ(opened, (std::vector<Names>{{"", "Classroom"}}));
    EXPECT_EQ(Current(), classroom);
    EXPECT_EQ(views->ViewName(), "教室");
    EXPECT_EQ(ReadCurrentName(), "教室");
    EXPECT_TRUE(classroom->gameObject().ActiveSelf());
    EXPECT_TRUE(Spots(classroom)->ActiveSelf());
    EXPECT_EQ(classroom->canvasWidth, 1000.0f);
    EXPECT_EQ(classroom->divideNum, 4);
    // Positions run from 0 at the left end to divideNum at the right end, so 2 of 4 is the centre.
    EXPECT_EQ(classroom->currentPosition, 2);
    EXPECT_EQ(classroom->ImageRectTransform()->AnchoredPosition().x, -1000.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Locks(), 0u);
}

TEST_F(ViewNavigationTest, RightButtonMovesTheViewCurrentAtClickTimeAndHandsOverWithoutLockOrFade) {
    StartScene();
    Press(operation->RightButton);
    // Two presses go from position 2 to 4, the right end. The button stays visible there because a
    // further press leads on to the linked hall.
    Press(operation->RightButton);
    EXPECT_EQ(classroom->currentPosition, 4);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false})) << "the right end has a linked view";

    Press(operation->RightButton);
    EXPECT_EQ(Current(), hall) << "hand-over is immediate";
    EXPECT_EQ(Locks(), 0u);
    EXPECT_FALSE(views->EffectView->TransitionEffect()->IsPlaying());
    EXPECT_FALSE(classroom->gameObject().ActiveSelf());
    EXPECT_EQ(hall->PreviousView.Get(), classroom);
    EXPECT_EQ(views->ViewName(), "廊下");

    // The hall's divisions are known only after its layout, so its positions are checked after a
    // frame. It was entered from its left side and therefore starts at 0.
    world.Frame(STEP);  // the hall lays itself out before its first frame
    EXPECT_EQ(hall->divideNum, 2);
    EXPECT_EQ(hall->currentPosition, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true})) << "left is linked; back comes from the scene data";

    Press(operation->RightButton);
    Press(operation->RightButton);
    EXPECT_EQ(hall->currentPosition, 2);
    EXPECT_EQ(classroom->currentPosition, 4) << "the view left behind does not move";
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true})) << "right end without a linked view";
    // The button is hidden at this end, so the method is called directly to show that it also
    // stops at the last position.
    hall->MoveRight();
    EXPECT_EQ(hall->currentPosition, 2);
}

TEST_F(ViewNavigationTest, CloseUpOpensUnderALockAndBackRestoresTheMainView) {
    StartScene();
    views->OpenView(board, true);
    // The opening is reported as soon as it starts, while the current view still is the classroom
    // until the transition ends.
    EXPECT_EQ(opened.back(), (Names{"Classroom", "Board"}));
    EXPECT_EQ(Locks(), 1u);
    EXPECT_FALSE(operation->IsEnable());
    EXPECT_FALSE(operation->LeftButton->interactable);
    EXPECT_FALSE(Spots(classroom)->ActiveSelf());
    EXPECT_TRUE(classroom->gameObject().ActiveSelf()) << "the view beneath stays drawn";
    EXPECT_EQ(board->BackPanel->color, SpotView::CLEAR);

    // The steps of 0.2 s and 0.05 s stop just before and right at the 0.25 s of the transition, so
    // the change of view, the backdrop and the release of the lock are tied to its end.
    world.Frame(0.2f);
    EXPECT_EQ(Current(), classroom) << "during the transition the current view is the one being left";
    world.Frame(0.05f);
    EXPECT_EQ(Current(), board);
    EXPECT_EQ(board->PreviousView.Get(), classroom);
    EXPECT_EQ(ReadCurrentName(), "黒板");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(board->BackPanel->color, (Color{0.0f, 0.0f, 0.0f, 0.8f}));
    EXPECT_EQ(Locks(), 0u);
    EXPECT_TRUE(operation->IsEnable());

    Press(operation->BackButton);
    // Going back runs in the same order: the report, the lock, the clear backdrop and the hidden
    // spots come at once, and the view changes 0.25 s later.
    EXPECT_EQ(backs, (std::vector<Names>{{"Board", "Classroom"}}));
    EXPECT_EQ(Locks(), 1u);
    EXPECT_EQ(board->BackPanel->color, SpotView::CLEAR);
    EXPECT_FALSE(Spots(board)->ActiveSelf());
    world.Frame(0.2f);
    EXPECT_EQ(Current(), board);
    world.Frame(0.05f);
    EXPECT_EQ(Current(), classroom);
    EXPECT_FALSE(board->gameObject().ActiveSelf());
    EXPECT_TRUE(Spots(classroom)->ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(views->ViewName(), "教室");
    EXPECT_EQ(Locks(), 0u);
}

TEST_F(ViewNavigationTest, NestedCloseUpsReturnOneByOneAndNoEffectKeepsTheBackdrop) {
    StartScene();
    // The colour from before the opening is kept for comparison, because only the transition
    // changes the backdrop.
    const Color before = board->BackPanel->color;
    views->OpenView(board, false);
    EXPECT_EQ(Current(), board) << "without the effect the close-up opens at once";
    EXPECT_EQ(Locks(), 0u);
    EXPECT_EQ(board->BackPanel->color, before);
    // The chalk is opened on top of the board, so each BackView has to go back one view and not
    // straight to the main view.
    views->OpenView(chalk, false);
    EXPECT_EQ(Current(), chalk);
    EXPECT_EQ(chalk->ViewType, ViewType::Spot) << "a close-up is a Spot view by default";

    views->BackView(false);
    RunFor(0.25);
    EXPECT_EQ(Current(), board);
    EXPECT_EQ(views->ViewName(), "黒板");
    EXPECT_TRUE(Spots(board)->ActiveSelf());
    views->BackView(false);
    RunFor(0.25);
    EXPECT_EQ(Current(), classroom);
    EXPECT_EQ(backs, (std::vector<Names>{{"Chalk", "Board"}, {"Board", "Classroom"}}));
}

TEST_F(ViewNavigationTest, BackOnTheInitialViewDoesNothingAtAll) {
    StartScene();
    views->BackView(false);
    world.Frame(STEP);
    EXPECT_TRUE(backs.empty());
    EXPECT_EQ(Current(), classroom);
    EXPECT_EQ(Locks(), 0u);
    EXPECT_FALSE(views->EffectView->TransitionEffect()->IsPlaying());
}

TEST_F(ViewNavigationTest, BackOnAMainViewWithoutLinkedBackViewOnlyRunsOnBack) {
    StartScene();
    // The way through the hall gives the classroom a previous view. BackView then has a name to
    // report, and still must not go there, since a main view goes back only to a linked back view.
    views->OpenMainView(hall, false, MainViewImageAlign::Left);
    world.Frame(STEP);
    Press(operation->LeftButton);  // left end of the hall, linked to the classroom
    ASSERT_EQ(Current(), classroom);
    EXPECT_EQ(classroom->currentPosition, 4) << "turning left arrives at the right end";
    EXPECT_EQ(classroom->PreviousView.Get(), hall);

    views->BackView(false);
    EXPECT_EQ(backs, (std::vector<Names>{{"Classroom", "Hall"}}));
    // Half a second is enough for a wrongly started close-up transition to finish, so the checks
    // below would notice it.
    RunFor(0.5);
    EXPECT_EQ(Current(), classroom);
    EXPECT_EQ(Locks(), 0u);
    EXPECT_FALSE(views->EffectView->TransitionEffect()->IsPlaying());
}

TEST_F(ViewNavigationTest, BackToALinkedBackViewFadesUnderALockForBothHalves) {
    StartScene();
    views->OpenMainView(hall, false, MainViewImageAlign::Left);
    world.Frame(STEP);
    Press(operation->BackButton);
    EXPECT_EQ(Locks(), 1u);
    EXPECT_EQ(game->DisableInterfaceViewsDictionary.begin()->second, InterfaceViewsMask(27));
    // The fade has two halves of about one second. At 0.95 s the hall is still current and at 1.05
    // s the classroom is; at 1.95 s the lock still holds and at 2.15 s it is gone.
    RunFor(0.95);
    EXPECT_EQ(Current(), hall) << "the switch happens once the screen is covered";
    RunFor(0.1);
    EXPECT_EQ(Current(), classroom);
    // The fade opens the classroom at its centre, unlike a turn to the left from the hall, which
    // arrives at position 4.
    EXPECT_EQ(classroom->currentPosition, 2) << "opened centred";
    EXPECT_EQ(Locks(), 1u);
    RunFor(0.9);
    EXPECT_EQ(Locks(), 1u) << "held until the screen is clear again";
    RunFor(0.2);
    EXPECT_EQ(Locks(), 0u);
    EXPECT_TRUE(operation->IsEnable());
}

}  // namespace
}  // namespace kagi
