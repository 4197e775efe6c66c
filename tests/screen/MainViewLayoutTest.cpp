// Main view layout: steps across the picture, picture offsets, alignments
// and which of the left and right buttons the view wants.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameTypes.h"
#include "screen/MainView.h"

namespace kagi {
namespace {

// Lays out main views in a bare world and checks the numbers that come out, without drawing
// anything. MakeView builds a view with a picture of chosen width under a shared canvas root; a
// test then calls Layout with a screen width and reads back the position, picture offset and
// button flags. The order matters: an alignment set before Layout decides the starting position,
// while CurrentPosition changes it afterwards.
class MainViewLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        root = &world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
    }

    /// A main view whose picture is `width` canvas units wide, anchored at its left edge.
    MainView& MakeView(float width) {
        GameObject& object = world.CreateObject("View", root);
        MainView& view = object.AddComponent<MainView>();
        GameObject& image = world.CreateObject("Image", &object);
        auto& rect = image.AddComponent<RectTransform>();
        // Anchors and pivot all sit on the left edge, so the picture's anchored x is simply minus
        // its offset, which the tests rely on.
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetPivot({0.0f, 0.5f});
        rect.SetSizeDelta({width, 1000.0f});
        view.Image = &image.AddComponent<Image>();
        return view;
    }
    static bool Has(const MainView& view, ControlButton button) { return view.ControlButtons.Has(button); }

    // Owns every object the tests make; `root` and the references from MakeView point into it, so
    // they must not outlive it.
    World world;
    GameObject* root = nullptr;
};

// The expected offsets centre each inner step on the screen and hold the ends at the picture's
// edges. For 3000 on 1000 the step is 3000 / 4 = 750, so step 1 gives 750 - 500 = 250 and step 4
// stops at 3000 - 1000 = 2000.
TEST_F(MainViewLayoutTest, StepsAndOffsetsAcrossThePicture) {
    struct Case {
        float imageWidth;
        float screenWidth;
        int divideNum;
        int pointX;
        std::vector<int> offsets;  ///< by position, 0 to divideNum
    };
    const Case cases[] = {
        {3000.0f, 1000.0f, 4, 750, {0, 250, 1000, 1750, 2000}},
        {3000.0f, 999.5f, 4, 750, {0, 250, 1000, 1750, 2000}},               // screen width rounded up
        {5000.0f, 1000.0f, 6, 833, {0, 333, 1166, 1999, 2832, 3665, 4000}},  // odd step count made even
        {2160.0f, 1080.0f, 2, 1080, {0, 540, 1080}},
        {1000.0f, 1000.0f, 2, 500, {0, 0, 0}},  // exactly one screen wide
        {800.0f, 1000.0f, 0, 0, {0}},           // narrower than the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imageWidth << " on " << c.screenWidth);
        MainView& view = MakeView(c.imageWidth);
        // Left alignment starts the view at position 0, which lets the loop below compare the
        // position with its own counter.
        view.imageAlign = MainViewImageAlign::Left;
        view.Layout(c.screenWidth);
        EXPECT_EQ(view.divideNum, c.divideNum);
        EXPECT_EQ(view.pointX, c.pointX);
        std::vector<int> offsets;
        std::vector<float> anchoredX;
        // Runs divideNum + 1 times, so the last MoveRight is made at the right end and must leave
        // the position alone.
        for (int step = 0; step <= c.divideNum; ++step) {
            EXPECT_EQ(view.currentPosition, step);
            offsets.push_back(view.ImageOffset());
            anchoredX.push_back(view.ImageRectTransform()->AnchoredPosition().x);
            view.MoveRight();
        }
        EXPECT_EQ(offsets, c.offsets);
        for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(anchoredX[i], -static_cast<float>(offsets[i]));
        EXPECT_EQ(view.currentPosition, c.divideNum) << "MoveRight at the right end keeps the position";
    }
}

// With four steps, centre is position 2, right is 4 and left is 0. None keeps whatever position
// the view has, here the 3 reached by one MoveLeft from the right end.
TEST_F(MainViewLayoutTest, AlignmentPicksTheEndOrCentreStep) {
    MainView& view = MakeView(3000.0f);
    view.Layout(1000.0f);
    EXPECT_EQ(view.currentPosition, 2) << "centred on creation";
    EXPECT_EQ(view.ImageRectTransform()->AnchoredPosition().x, -1000.0f);
    view.CurrentPosition(MainViewImageAlign::Right);
    EXPECT_EQ(view.currentPosition, 4);
    view.MoveLeft();
    view.CurrentPosition(MainViewImageAlign::None);
    EXPECT_EQ(view.currentPosition, 3);
    EXPECT_EQ(view.imageAlign, MainViewImageAlign::None);
    view.CurrentPosition(MainViewImageAlign::Left);
    view.MoveLeft();
    EXPECT_EQ(view.currentPosition, 0) << "MoveLeft at the left end without a link keeps the position";
}

TEST_F(MainViewLayoutTest, ButtonsFollowPositionAndLinksAndKeepBack) {
    MainView& view = MakeView(3000.0f);
    view.ControlButtons = ControlButton::Back;
    view.imageAlign = MainViewImageAlign::Left;
    view.Layout(1000.0f);
    // Layout has already set the flags here; after the later CurrentPosition call the test
    // refreshes them itself with UpdateControlButtons.
    EXPECT_FALSE(Has(view, ControlButton::Left));
    EXPECT_TRUE(Has(view, ControlButton::Right));
    EXPECT_TRUE(Has(view, ControlButton::Back));
    view.CurrentPosition(MainViewImageAlign::Right);
    view.UpdateControlButtons();
    EXPECT_TRUE(Has(view, ControlButton::Left));
    EXPECT_FALSE(Has(view, ControlButton::Right)) << "right end without a linked view";
    EXPECT_TRUE(Has(view, ControlButton::Back));
}

// An 800 wide picture on a 1000 wide screen has no steps, so position 0 is both ends at once and
// only a linked view can bring up a button. Comparing the whole flag set also proves that Back
// isn't added.
TEST_F(MainViewLayoutTest, NarrowPictureShowsLeftAndRightOnlyWhereLinked) {
    MainView& view = MakeView(800.0f);
    view.Layout(1000.0f);
    EXPECT_EQ(view.ControlButtons, Flags<ControlButton>());
    MainView& neighbour = MakeView(1000.0f);
    view.LinkedLeftView = &neighbour;
    view.UpdateControlButtons();
    EXPECT_EQ(view.ControlButtons, Flags<ControlButton>(ControlButton::Left));
    view.LinkedRightView = &neighbour;
    view.UpdateControlButtons();
    EXPECT_EQ(view.ControlButtons, Flags<ControlButton>(ControlButton::Left) | ControlButton::Right);
}

// The picture can't shift, as all three offsets are 0, yet positions 0, 1 and 2 still count. Right
// therefore shows at the first two and goes at the last.
TEST_F(MainViewLayoutTest, OneScreenPictureStillStepsThroughThreePositions) {
    MainView& view = MakeView(1000.0f);
    view.imageAlign = MainViewImageAlign::Left;
    view.Layout(1000.0f);
    std::vector<bool> right;
    for (int i = 0; i < 3; ++i) {
        // Read before the move, so entry i belongs to position i; MoveRight itself must refresh
        // the flags, since nothing else here does.
        right.push_back(Has(view, ControlButton::Right));
        view.MoveRight();
    }
    EXPECT_EQ(right, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(Has(view, ControlButton::Left));
}

}  // namespace
}  // namespace kagi
