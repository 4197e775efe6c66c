// The screen overlay cloned from its template: what is shown when, the
// timing and order of the fade and transition completions, the shared
// canvas, and the overlay's touch blocking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ManagerFixture.h"
#include "app/ScreenManager.h"
#include "core/ActiveUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace kagi::test {
namespace {

// Drives the overlay by hand-run frames and reads its state from outside. Completion actions note
// the game time at which they ran, and a time that starts at -1 and is still negative means the
// action has not run.
class ScreenManagerTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // ActiveUtility comes before the screen manager, the same order in which the first scene
        // creates them in the game.
        world().CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
        Spawn("Prefabs/ScreenManager");
        screen = ScreenManager::Instance();
        ASSERT_NE(screen, nullptr);
        // LayerShown and Factor index this list without a bounds check, so a template with fewer
        // layers must stop the test here. Index 0 is the fade layer, index 1 the Pattern1 layer.
        ASSERT_EQ(screen->EffectViews.size(), 2u);
        Frame();
    }

    bool CanvasShown() const { return screen->Canvas->gameObject().ActiveSelf(); }
    bool LayerShown(int i) const { return screen->EffectViews[static_cast<std::size_t>(i)]->gameObject().ActiveSelf(); }
    float Factor(int i) const {
        return screen->EffectViews[static_cast<std::size_t>(i)]->TransitionEffect()->effectFactor;
    }
    // Unlike CanvasShown and LayerShown, which read an object's own flag, this also takes its
    // parents into account: a layer whose flag is set is not visible under a hidden canvas.
    bool Visible(const GameObject& o) const { return o.ActiveInHierarchy(); }
    double Since(double start) { return world().Time() - start; }

    ScreenManager* screen = nullptr;
};

TEST_F(ScreenManagerTest, FreshOverlayShowsNothing) {
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(LogLines(LogLevel::Error).empty()) << LogLines(LogLevel::Error).front();
    EXPECT_TRUE(LogLines(LogLevel::Warning).empty()) << LogLines(LogLevel::Warning).front();
    EXPECT_FALSE(CanvasShown());
    EXPECT_FALSE(screen->ScreenText->gameObject().ActiveSelf());
    EXPECT_FALSE(screen->Indicator->ActiveSelf());
    EXPECT_FALSE(LayerShown(0));
    EXPECT_FALSE(LayerShown(1));
    EXPECT_TRUE(screen->gameObject().Persistent());

    // The second copy is already destroyed when Spawn returns, without a frame in between, and the
    // first one stays the instance.
    GameObject& second = Spawn("Prefabs/ScreenManager");
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(ScreenManager::Instance(), screen);
}

TEST_F(ScreenManagerTest, FadeOutCoversUntilFadeInUncoversThenHidesAndFinishes) {
    const double start = world().Time();
    double outAt = -1;
    screen->FadeOut([&] { outAt = Since(start); }, 2.0f);
    EXPECT_TRUE(CanvasShown());
    EXPECT_TRUE(LayerShown(0));
    EXPECT_FALSE(LayerShown(1));
    EXPECT_EQ(Factor(0), 0.0f);
    RunFor(1.0);
    // Halfway through 2 s the factor is 0.5. One frame of 0.05 s moves it by 0.025, so the
    // tolerance of 0.03 allows for being one frame off.
    EXPECT_NEAR(Factor(0), 0.5f, 0.03f) << "the factor rises over the duration, in game time";
    RunFor(1.5);
    EXPECT_NEAR(outAt, 2.0, 1e-4);
    EXPECT_EQ(Factor(0), 1.0f);
    EXPECT_TRUE(CanvasShown()) << "the screen stays covered after the fade-out";
    EXPECT_TRUE(LayerShown(0));

    const double inStart = world().Time();
    double inAt = -1;
    bool hiddenWhenFinished = false;
    screen->FadeIn(
        [&] {
            inAt = Since(inStart);
            // The state is read inside the action, because a check after RunFor could not tell
            // whether the overlay was hidden before or after the action ran.
            hiddenWhenFinished = !CanvasShown() && !LayerShown(0) && !LayerShown(1);
        },
        1.0f);
    EXPECT_EQ(Factor(0), 1.0f);
    RunFor(0.5);
    EXPECT_NEAR(Factor(0), 0.5f, 0.06f);
    RunFor(1.0);
    EXPECT_NEAR(inAt, 1.0, 1e-4);
    EXPECT_TRUE(hiddenWhenFinished) << "the caller's action runs once the overlay is hidden";
}

TEST_F(ScreenManagerTest, TransitionUsesItsLayerAndRunsItsActionsWhileStillShown) {
    const double start = world().Time();
    double fadedOutAt = -1;
    double fadedInAt = -1;
    bool shownAtFadeIn = false;
    // The last two arguments are the covered interval and the length of each half: covering runs
    // from 0 to 0.5 s, the screen stays covered until 0.7 s, and uncovering ends at 1.2 s.
    screen->StartTransition(
        ScreenTransitionType::Pattern1, [&] { fadedOutAt = Since(start); },
        [&] {
            fadedInAt = Since(start);
            shownAtFadeIn = CanvasShown() && LayerShown(1);
        },
        0.2f, 0.5f);
    EXPECT_TRUE(CanvasShown());
    EXPECT_FALSE(LayerShown(0)) << "only the Pattern1 layer is shown";
    EXPECT_TRUE(LayerShown(1));

    Frame(0.2f);  // one long frame first: playback follows game time, not frames
    // 0.2 s of the 0.5 s covering have passed in a single frame, hence 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(Factor(1), 0.4f, 1e-4);
    RunFor(0.3);
    EXPECT_NEAR(fadedOutAt, 0.5, 1e-4);
    RunFor(0.2);
    EXPECT_EQ(Factor(1), 1.0f) << "covered during the interval";
    RunFor(0.1);
    // At 0.8 s, 0.1 s of the uncovering has passed: 1 - 0.1 / 0.5 = 0.8.
    EXPECT_NEAR(Factor(1), 0.8f, 1e-3) << "uncovering started at 0.7 s";
    EXPECT_LT(fadedInAt, 0.0);
    RunFor(0.4);
    EXPECT_NEAR(fadedInAt, 1.2, 1e-4);
    EXPECT_TRUE(shownAtFadeIn) << "after a transition the caller's action runs before the overlay hides";
    EXPECT_FALSE(CanvasShown());
    EXPECT_FALSE(LayerShown(1));
}

TEST_F(ScreenManagerTest, DefaultTransitionCoversWithTheFadeLayer) {
    int ran = 0;
    // With no interval the two halves of 0.25 s end at 0.5 s, so both actions have run by 0.6 s.
    screen->StartTransition(
        ScreenTransitionType::Default, [&] { ++ran; }, [&] { ++ran; }, 0.0f, 0.25f);
    EXPECT_TRUE(LayerShown(0));
    EXPECT_FALSE(LayerShown(1));
    RunFor(0.6);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(CanvasShown());
}

TEST_F(ScreenManagerTest, FadeInWhileHiddenShowsNothingAndStillFinishesOnTime) {
    const double start = world().Time();
    double finishedAt = -1;
    // FadeIn does not show the canvas by itself; it relies on an earlier FadeOut for that. Its
    // action still runs, so a caller waiting for it is not left hanging.
    screen->FadeIn([&] { finishedAt = Since(start); }, 0.5f);
    EXPECT_FALSE(Visible(screen->EffectViews[0]->gameObject())) << "the hidden canvas hides its layer";
    RunFor(1.0);
    EXPECT_NEAR(finishedAt, 0.5, 1e-4);
}

TEST_F(ScreenManagerTest, IndicatorGoesWithTheCanvasWhenARunningFadeInEnds) {
    screen->FadeOut(nullptr, 0.1f);
    RunFor(0.2);
    screen->FadeIn(nullptr, 0.5f);
    RunFor(0.2);
    // The indicator comes up 0.2 s into a 0.5 s fade-in. It shares the canvas with the fade, so
    // the end of that fade hides it although HideIndicator was not called.
    screen->ShowIndicator();
    EXPECT_TRUE(Visible(*screen->Indicator));
    RunFor(0.5);
    EXPECT_FALSE(Visible(*screen->Indicator)) << "the fade-in's end hid the shared canvas";
    EXPECT_TRUE(screen->Indicator->ActiveSelf()) << "the indicator's own flag stays set";
    screen->HideIndicator();
    EXPECT_FALSE(CanvasShown());
    EXPECT_FALSE(screen->Indicator->ActiveSelf());
    EXPECT_TRUE(LogLines(LogLevel::Error).empty());
}

TEST_F(ScreenManagerTest, SetupEffectViewShowsOnlyAnExistingIndex) {
    struct Case {
        int index;
        bool layer0;
        bool layer1;
    };
    // The cases run on the same overlay, so each also checks that the layer of the case before is
    // hidden: index 5 follows index 1 and must leave both layers off.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{5, false, false}, Case{-1, false, false}}) {
        screen->SetupEffectView(c.index);
        EXPECT_EQ(LayerShown(0), c.layer0) << c.index;
        EXPECT_EQ(LayerShown(1), c.layer1) << c.index;
    }
    screen->SetupEffectView(1);
    screen->HideAllEffectView();
    EXPECT_FALSE(LayerShown(1));
}

TEST_F(ScreenManagerTest, ShownOverlayTakesEveryTouchAboveTheScene) {
    GameObject& sceneCanvas = world().CreateObject("SceneCanvas");
    sceneCanvas.AddComponent<Canvas>();
    GameObject& sceneButton = world().CreateObject("Hotspot", &sceneCanvas);
    sceneButton.AddComponent<Image>();  // no rectangle: fills the canvas
    // This UI system is not added to the engine; it serves only to ask which object a touch would
    // hit.
    auto ui = std::make_shared<UiSystem>();
    const Vec2 centre{540.0f, 960.0f};
    EXPECT_EQ(ui->Input().HitTest(engine(), centre), &sceneButton);

    screen->FadeOut(nullptr, 0.5f);
    // Asked before any frame has run, when the fade's factor is still 0: the overlay blocks
    // touches from the moment FadeOut is called, not once it can be seen.
    EXPECT_NE(ui->Input().HitTest(engine(), centre), &sceneButton) << "a touch during a fade must not reach the scene";
    EXPECT_EQ(Canvas::RootOf(*ui->Input().HitTest(engine(), centre)), screen->Canvas.Get());
    screen->FadeIn(nullptr, 0.5f);
    RunFor(0.6);
    EXPECT_EQ(ui->Input().HitTest(engine(), centre), &sceneButton) << "the hidden overlay lets touches through";
}

}  // namespace
}  // namespace kagi::test
