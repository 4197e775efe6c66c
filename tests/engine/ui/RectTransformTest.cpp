// Rectangles of UI elements: anchors, pivots, offsets, layout rows, caching,
// and the fit of the canvas onto surfaces of other shapes.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace kagi {
namespace {

using test::UiFixture;

// Checks the rectangle arithmetic of UI elements at three levels: the static placement function
// alone, live objects on a canvas, and the scale and offset that fit a canvas onto a surface. The
// first and last run tables of cases without an engine, while the fixture tests build objects and
// read CanvasRect() again after each change. No frame is run in between, so a stale cached
// rectangle or a layout waiting for the next frame would show up as a mismatch.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

struct PlaceCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // inside a parent at (100, 200) of 400 x 300
};

TEST(RectTransformPlaceTest, PlacesByAnchorsPivotAndOffsets) {
    const Rect parent{100, 200, 400, 300};
    // The size is the anchor span plus sizeDelta, and the pivot point of the result lands on the
    // matching point of that span plus position. For the bottom-right case the anchor is (500,
    // 500), the offset moves it to (490, 480), and subtracting 50 x 60 gives (440, 420).
    const std::vector<PlaceCase> cases = {
        {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {250, 300, 100, 100}},
        {"top-left corner, y down", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {110, 220, 50, 60}},
        {"bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {440, 420, 50, 60}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 210, 360, 280}},
        {"stretched width, fixed height at top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {100, 205, 400, 80}},
        {"anchored in the middle band", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 40}, {200, 330, 200, 40}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta),
                   c.expected);
    }
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, ChildrenNestInTheCanvasAndFollowChanges) {
    GameObject& canvas = MakeCanvas();
    ExpectRect(canvas.GetComponent<RectTransform>()->CanvasRect(), {0, 0, 1080, 1920});
    GameObject& panel = MakeBox(canvas, "Panel", {100, 200, 400, 300});
    GameObject& holder = world().CreateObject("Holder", &panel);  // no rectangle: takes the parent's
    GameObject& inner = MakeBox(holder, "Inner", {10, 10, 50, 50});
    ExpectRect(inner.GetComponent<RectTransform>()->CanvasRect(), {110, 210, 50, 50});

    // The earlier read may have cached Inner's rectangle, so moving Panel must invalidate it
    // through Holder, which has no rectangle of its own to pass the change on.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    ExpectRect(inner.GetComponent<RectTransform>()->CanvasRect(), {10, 10, 50, 50});

    // Writes through scene data and the driver reach the cache as well.
    ASSERT_TRUE(SceneBuilder::SetField(*panel.GetComponent<RectTransform>(), "anchoredPosition",
                                       nlohmann::json::array({30, 40}), "test"));
    ExpectRect(inner.GetComponent<RectTransform>()->CanvasRect(), {40, 50, 50, 50});

    // Moving the object under another parent moves its rectangle.
    inner.SetParent(&canvas);
    ExpectRect(inner.GetComponent<RectTransform>()->CanvasRect(), {10, 10, 50, 50});

    canvas.GetComponent<Canvas>()->SetReferenceResolution({720, 1280});
    ExpectRect(canvas.GetComponent<RectTransform>()->CanvasRect(), {0, 0, 720, 1280});
}

TEST_F(RectTransformTest, LayoutGroupLaysButtonsOutInARow) {
    GameObject& canvas = MakeCanvas();
    GameObject& row = MakeBox(canvas, "Row", {0, 100, 1000, 200});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(20);
    group.SetPadding({10, 30, 5, 15});
    std::vector<RectTransform*> buttons;
    for (const char* name : {"A", "B", "C"}) {
        buttons.push_back(MakeBox(row, name, {0, 0, 100, 80}).GetComponent<RectTransform>());
    }
    // Expanded: the padded row (960 wide) less two gaps, shared by three.
    ExpectRect(buttons[0]->CanvasRect(), {10, 105, 306.666667f, 180});
    // Padding reads left, right, top, bottom: 1000 - 10 - 30 = 960 wide and 200 - 5 - 15 = 180
    // high. Each button gets (960 - 40) / 3.
    ExpectRect(buttons[2]->CanvasRect(), {10 + 2 * (306.666667f + 20), 105, 306.666667f, 180});

    // A hidden child leaves the row.
    buttons[1]->gameObject().SetActive(false);
    // Two buttons now share 960 - 20 = 940, so each is 470 wide and the last starts at 500.
    ExpectRect(buttons[2]->CanvasRect(), {10 + 470 + 20, 105, 470, 180});

    // Own sizes, centred in the row.
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    const float rowWidth = 100 + 20 + 100;
    // Without expansion the 100 x 80 boxes keep their size: (960 - 220) / 2 puts the first at x =
    // 380, and y becomes 155.
    ExpectRect(buttons[0]->CanvasRect(), {10 + (960 - rowWidth) / 2, 105 + (180 - 80) / 2.0f, 100, 80});
}

struct FitCase {
    PixelSize surface;
    float scale;
    Vec2 offset;
};

TEST(CanvasScalerTest, FitsTheCanvasUniformlyAndCentresIt) {
    // The smaller of the two axis ratios wins. For 540 x 1200 they are 0.5 and 0.625, so the
    // canvas covers 540 x 960 and the spare 240 pixels split into 120 above and below.
    const std::vector<FitCase> cases = {
        {{1080, 1920}, 1.0f, {0, 0}},
        {{540, 1200}, 0.5f, {0, 120}},          // taller: bars above and below
        {{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
    };
    for (const FitCase& c : cases) {
        const CanvasScaler s = CanvasScaler::Fit({1080, 1920}, c.surface);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
        EXPECT_FLOAT_EQ(s.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(s.offset.y, c.offset.y);
        // Mapping to the screen and back must undo both scale and offset; the tolerance absorbs
        // float rounding.
        const Vec2 back = s.ToCanvas(s.ToScreen(Vec2{300, 700}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 700, 1e-3);
    }
}

}  // namespace
}  // namespace kagi
