// What the UI draws, and when: idle frames draw nothing, changes redraw,
// text lines render once and typed-out prefixes reuse them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kagi {
namespace {

using Call = test::RecordingRenderer::Call;
using test::UiFixture;

class DrawingTest : public UiFixture {
protected:
    std::vector<Call> CallsOf(Call::Kind kind) const {
        std::vector<Call> out;
        for (const Call& c : renderer.lastFrame) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }
};

TEST_F(DrawingTest, DrawsOnlyWhenSomethingVisibleChanged) {
    GameObject& canvas = MakeCanvas();
    auto& image = MakeBox(canvas, "Box", {10, 20, 30, 40}).AddComponent<Image>();
    engine->RunFrames(1);
    const int afterFirst = renderer.presents;
    EXPECT_EQ(afterFirst, 1);
    engine->RunFrames(5);
    EXPECT_EQ(renderer.presents, afterFirst);  // idle

    image.color = {1, 0, 0, 1};
    engine->RunFrames(1);
    EXPECT_EQ(renderer.presents, afterFirst + 1);
    const auto fills = CallsOf(Call::Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].dst, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(fills[0].tint, (Color{1, 0, 0, 1}));

    // A change that does not show (inside a zero-alpha group) draws nothing new
    // once the group is transparent.
    canvas.AddComponent<CanvasGroup>().alpha = 0.0f;
    engine->RunFrames(1);
    EXPECT_TRUE(CallsOf(Call::Kind::Fill).empty());
    const int hidden = renderer.presents;
    image.color = {0, 1, 0, 1};
    engine->RunFrames(1);
    EXPECT_EQ(renderer.presents, hidden);

    engine->RequestRedraw();  // forced: drawn even though nothing changed
    engine->RunFrames(1);
    EXPECT_EQ(renderer.presents, hidden + 1);
}

// An opaque fill over its whole canvas hides what lies under it: nothing
// there is drawn, and changes there ask for no redraw. A cover that is not
// quite opaque, or not over the whole canvas, hides nothing.
TEST_F(DrawingTest, AnOpaqueScreenCoverHidesWhatLiesUnderIt) {
    GameObject& canvas = MakeCanvas("Scene", 0);
    auto& under = MakeBox(canvas, "Under", {10, 20, 30, 40}).AddComponent<Image>();
    GameObject& overlay = MakeCanvas("Overlay", 1);
    auto& cover = MakeBox(overlay, "Cover", {0, 0, 1080, 1920}).AddComponent<Image>();
    cover.color = {0, 0, 0, 0.99f};
    engine->RunFrames(1);
    EXPECT_EQ(CallsOf(Call::Kind::Fill).size(), 2u);

    cover.color = {0, 0, 0, 1};
    engine->RunFrames(1);
    ASSERT_EQ(CallsOf(Call::Kind::Fill).size(), 1u);
    EXPECT_EQ(CallsOf(Call::Kind::Fill)[0].tint, (Color{0, 0, 0, 1}));
    const int covered = renderer.presents;
    under.color = {1, 0, 0, 1};
    engine->RunFrames(1);
    EXPECT_EQ(renderer.presents, covered);

    cover.gameObject().GetComponent<RectTransform>()->SetSizeDelta({1080, 1900});
    engine->RunFrames(1);
    EXPECT_EQ(CallsOf(Call::Kind::Fill).size(), 2u);
}

TEST_F(DrawingTest, CanvasesDrawInSortingOrderOverABlackLetterbox) {
    renderer.size = {540, 1200};
    GameObject& top = MakeCanvas("Top", 1);
    GameObject& bottom = MakeCanvas("Bottom", 0);
    MakeBox(top, "T", {0, 0, 100, 100}).AddComponent<Image>().color = {1, 0, 0, 1};
    MakeBox(bottom, "B", {0, 0, 100, 100}).AddComponent<Image>().color = {0, 0, 1, 1};
    engine->RunFrames(1);
    ASSERT_EQ(renderer.lastFrame.size(), 3u);
    EXPECT_EQ(renderer.lastFrame[0].kind, Call::Kind::Clear);
    EXPECT_EQ(renderer.lastFrame[0].tint, (Color{0, 0, 0, 1}));
    EXPECT_EQ(renderer.lastFrame[1].tint.b, 1.0f);  // bottom first
    EXPECT_EQ(renderer.lastFrame[2].tint.r, 1.0f);
    EXPECT_EQ(renderer.lastFrame[2].dst, (Rect{0, 120, 50, 50}));  // scaled by half, below the bar
}

TEST_F(DrawingTest, TextRendersEachLineOnceAndTypesOutByClipping) {
    GameObject& canvas = MakeCanvas();
    auto& label = MakeBox(canvas, "Label", {100, 100, 200, 400}).AddComponent<Text>();
    label.fontSize = 40;                        // fixed font: 20 px per character, 40 px lines
    label.text = "あいうえおかきくけこ\nさし";  // ten characters fill the 200 px line
    engine->RunFrames(1);
    EXPECT_EQ(fonts.renders, 2);
    auto lines = CallsOf(Call::Kind::Texture);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dst, (Rect{100, 100, 200, 40}));
    EXPECT_EQ(lines[1].dst, (Rect{100, 140, 40, 40}));

    const std::size_t total = Utf8::Count(label.text);
    for (std::size_t shown = 0; shown <= total; ++shown) {
        label.visibleCharacters = static_cast<int>(shown);
        engine->RunFrames(1);
    }
    EXPECT_EQ(fonts.renders, 2);  // typing never re-renders

    label.visibleCharacters = 3;
    engine->RunFrames(1);
    lines = CallsOf(Call::Kind::Texture);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].src, (Rect{0, 0, 60, 40}));  // the first three characters' advances
    EXPECT_EQ(lines[0].dst.w, 60.0f);

    // A new text keeps the unchanged line's texture and frees the other.
    label.visibleCharacters = -1;
    label.text = "あいうえおかきくけこ\nすせそ";
    engine->RunFrames(1);
    EXPECT_EQ(fonts.renders, 3);
    EXPECT_EQ(renderer.live.size(), 2u);

    world().Destroy(&label.gameObject());
    engine->RunFrames(1);
    EXPECT_TRUE(renderer.live.empty());
}

TEST_F(DrawingTest, TextFollowsTheCanvasScaleAndAlignment) {
    renderer.size = {540, 960};
    GameObject& canvas = MakeCanvas();
    auto& label = MakeBox(canvas, "Label", {0, 0, 400, 200}).AddComponent<Text>();
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleCenter;
    label.text = "あい";
    engine->RunFrames(1);
    EXPECT_EQ(fonts.opened.back(), 20);  // rasterised at the surface size
    const auto lines = CallsOf(Call::Kind::Texture);
    ASSERT_EQ(lines.size(), 1u);
    // Box 200 x 100 px; the line is 20 px wide and 20 px high.
    EXPECT_EQ(lines[0].dst.x, 90.0f);
    EXPECT_EQ(lines[0].dst.y, 40.0f);

    // The window grows: the same text is rendered again at the new scale
    // (not the old line texture drawn at its old size).
    renderer.size = {1080, 1920};
    engine->RunFrames(1);
    const auto grown = CallsOf(Call::Kind::Texture);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(fonts.opened.back(), 40);
    EXPECT_EQ(renderer.live.at(grown[0].texture).h, 40);
    EXPECT_EQ(grown[0].dst, (Rect{180, 80, 40, 40}));
}

TEST_F(DrawingTest, PartialRedrawDrawsOnlyAroundWhatChanged) {
    ui->Drawing().partialRedraw = true;
    GameObject& canvas = MakeCanvas();
    MakeBox(canvas, "Background", {0, 0, 1080, 1920}).AddComponent<Image>().color = {1, 1, 1, 1};
    auto& far = MakeBox(canvas, "Far", {800, 1600, 100, 100}).AddComponent<Image>();
    far.color = {0, 0, 1, 1};
    auto& label = MakeBox(canvas, "Label", {100, 100, 400, 40}).AddComponent<Text>();
    label.text = "あいう";
    engine->RunFrames(1);
    EXPECT_TRUE(ui->Drawing().LastDamage().empty());  // the first frame is whole

    label.text = "あいうえ";
    engine->RunFrames(1);
    ASSERT_EQ(ui->Drawing().LastDamage().size(), 1u);
    const Rect area = ui->Drawing().LastDamage()[0];
    EXPECT_LE(area.x, 100);
    EXPECT_GE(area.x + area.w, 180);  // four characters of 20 px
    EXPECT_LT(area.w * area.h, 200 * 100);
    const auto fills = CallsOf(Call::Kind::Fill);
    ASSERT_EQ(fills.size(), 2u);  // the area cleared, then the background inside it
    EXPECT_EQ(fills[0].dst, area);
    EXPECT_EQ(fills[1].tint, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(CallsOf(Call::Kind::Clear).empty());

    // Items that come and go damage where they were and where they are.
    far.gameObject().SetActive(false);
    engine->RunFrames(1);
    ASSERT_EQ(ui->Drawing().LastDamage().size(), 1u);
    EXPECT_LE(ui->Drawing().LastDamage()[0].x, 800);
    EXPECT_GE(ui->Drawing().LastDamage()[0].y + ui->Drawing().LastDamage()[0].h, 1700);

    // Forced frames are drawn whole.
    engine->RequestRedraw();
    engine->RunFrames(1);
    EXPECT_TRUE(ui->Drawing().LastDamage().empty());
    EXPECT_EQ(CallsOf(Call::Kind::Clear).size(), 1u);
}

TEST_F(DrawingTest, PicturesTurnWithTheirObjectAndRedrawWhereTheyReach) {
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
    ui->Drawing().partialRedraw = true;
    GameObject& canvas = MakeCanvas();
    MakeBox(canvas, "Background", {0, 0, 1080, 1920}).AddComponent<Image>();
    GameObject& dial = MakeBox(canvas, "Dial", {400, 400, 200, 100});
    dial.AddComponent<Image>().sprite.Set("Sprites/UI/knob");
    dial.transform.localEulerAngles.z = 90;  // counter-clockwise, as scene data turns things
    engine->RunFrames(1);                    // the reference canvas fills the surface: canvas units are pixels
    auto textures = CallsOf(Call::Kind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_FLOAT_EQ(textures[0].angle, -90.0f);
    EXPECT_EQ(textures[0].dst, (Rect{400, 400, 200, 100}));

    // A quarter turn further: the damage reaches every corner the picture
    // sweeps through, not only its unturned rectangle.
    dial.transform.localEulerAngles.z = 45;
    engine->RunFrames(1);
    ASSERT_EQ(ui->Drawing().LastDamage().size(), 1u);
    const Rect area = ui->Drawing().LastDamage()[0];
    const Rect box = Rect{400, 400, 200, 100};
    const float radius = 0.5f * std::hypot(box.w, box.h);
    EXPECT_LE(area.y, box.y + box.h * 0.5f - radius);
    EXPECT_GE(area.y + area.h, box.y + box.h * 0.5f + radius);
    textures = CallsOf(Call::Kind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_FLOAT_EQ(textures[0].angle, -45.0f);
    Resources::SetRoot(savedRoot);
}

TEST(DrawListDamageTest, MergesOverlapsAndCapsTheCount) {
    auto fill = [](Rect r) {
        DrawItem item;
        item.dst = r;
        return item;
    };
    DrawList before;
    DrawList after;
    for (int i = 0; i < 6; ++i) before.Add(fill({i * 100.0f, 0, 10, 10}));
    after = before;
    after.items[0].tint.r = 0.5f;
    after.items[1].tint.r = 0.5f;
    EXPECT_EQ(DrawList::Damage(before, after, 4).size(), 2u);
    after.items[1].dst.x = 5;                                  // now overlaps the first: one area
    EXPECT_EQ(DrawList::Damage(before, after, 4).size(), 2u);  // old place of item 1 stays separate
    after = before;
    for (auto& item : after.items) item.tint.g = 0.0f;
    const auto capped = DrawList::Damage(before, after, 4);
    ASSERT_EQ(capped.size(), 1u);  // six areas: merged into one
    EXPECT_LE(capped[0].x, 0);
    EXPECT_GE(capped[0].x + capped[0].w, 510);
    EXPECT_TRUE(DrawList::Damage(before, before, 4).empty());
}

// A picture known to be opaque, drawn unturned at full alpha, hides what lies
// wholly under its target (within its clip); anything else it covers stays.
TEST(DrawListDropHiddenTest, OpaquePicturesHideWhatLiesWhollyUnderThem) {
    struct Picture final : DrawSource {
        bool opaque = true;
        TextureId Acquire(std::uint32_t, const std::shared_ptr<TextureHost>&, PixelSize&, float) override { return 0; }
        PixelSize PartSize(std::uint32_t) const override { return {100, 100}; }
        bool Opaque(std::uint32_t) const override { return opaque; }
    };
    Picture opaque;
    Picture blended;
    blended.opaque = false;
    auto fill = [](Rect r) {
        DrawItem item;
        item.dst = r;
        return item;
    };
    auto picture = [](DrawSource& source, Rect r) {
        DrawItem item;
        item.kind = DrawKind::Texture;
        item.source = &source;
        item.src = {0, 0, 1, 1};
        item.dst = r;
        return item;
    };
    struct Case {
        const char* what;
        DrawItem cover;
        bool hidden;
    };
    const Rect under{20, 20, 50, 50};
    DrawItem faint = picture(opaque, {0, 0, 100, 100});
    faint.tint.a = 0.99f;
    DrawItem turned = picture(opaque, {0, 0, 100, 100});
    turned.angle = 10.0f;
    DrawItem clipped = picture(opaque, {0, 0, 100, 100});
    clipped.clip = {0, 0, 100, 60};
    const std::vector<Case> cases{
        {"an opaque picture over it", picture(opaque, {0, 0, 100, 100}), true},
        {"an opaque picture over part of it", picture(opaque, {30, 0, 100, 100}), false},
        {"a picture with alpha", picture(blended, {0, 0, 100, 100}), false},
        {"an opaque picture at less than full alpha", faint, false},
        {"a turned opaque picture", turned, false},
        {"an opaque picture clipped short of it", clipped, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Add(fill(under));
        list.Add(c.cover);
        list.Add(fill(under));  // above the cover: always drawn
        list.DropHidden();
        EXPECT_EQ(list.Size(), c.hidden ? 2u : 3u) << c.what;
    }
}

// What an unchanged opaque item above every change hides is cut from the
// changed areas, where what is left stays a rectangle; anything that does
// not hide for certain (faint, on part pixels, changed, or with a change
// above it) cuts nothing.
TEST(DrawListCutCoveredTest, AnUnchangedOpaqueItemOnTopCutsWhatItHidesFromTheChange) {
    const Rect surface{0, 0, 540, 960};
    auto fill = [](Rect r, float alpha = 1.0f) {
        DrawItem item;
        item.dst = r;
        item.tint.a = alpha;
        item.clip = {0, 0, 540, 960};
        return item;
    };
    const DrawItem fade = fill({0, 0, 540, 960}, 0.5f);
    struct Case {
        const char* what;
        std::vector<DrawItem> top;  ///< items above the fade, the same in both frames
        std::vector<Rect> areas;    ///< what is left of the fade's area
    };
    DrawItem clipped = fill({0, 870, 540, 90});
    clipped.clip = {0, 0, 540, 900};
    const std::vector<Case> cases{
        {"a banner across the bottom", {fill({0, 870, 540, 90})}, {{-1, -1, 542, 871}}},
        {"a bar across the top and a banner", {fill({0, 0, 540, 80}), fill({0, 870, 540, 90})}, {{-1, 80, 542, 790}}},
        {"a panel down the right side", {fill({400, 0, 140, 960})}, {{-1, -1, 401, 962}}},
        {"a cover over everything", {fill({0, 0, 540, 960})}, {}},
        {"a box in the middle", {fill({100, 100, 200, 200})}, {{-1, -1, 542, 962}}},
        {"a faint banner", {fill({0, 870, 540, 90}, 0.9f)}, {{-1, -1, 542, 962}}},
        {"a banner on part pixels", {fill({0, 870.5f, 540, 89.5f})}, {{-1, -1, 542, 962}}},
        {"a banner reaching past its clip", {clipped}, {{-1, -1, 542, 962}}},
    };
    for (const Case& c : cases) {
        DrawList before;
        before.Add(fill({0, 0, 540, 960}, 0.4f));
        for (const DrawItem& item : c.top) before.Add(item);
        DrawList after = before;
        after.items[0] = fade;
        std::vector<Rect> areas = DrawList::Damage(before, after, 4);
        DrawList::CutCovered(before, after, surface, areas);
        EXPECT_EQ(areas, c.areas) << c.what;
    }
    // A change above the banner: the banner is not in the common top, and cuts nothing.
    DrawList before;
    before.Add(fill({0, 0, 540, 960}, 0.4f));
    before.Add(fill({0, 870, 540, 90}));
    before.Add(fill({10, 880, 20, 20}, 0.5f));
    DrawList after = before;
    after.items[0] = fade;
    after.items[2].tint.a = 0.6f;
    std::vector<Rect> areas = DrawList::Damage(before, after, 4);
    const std::vector<Rect> uncut = areas;
    DrawList::CutCovered(before, after, surface, areas);
    EXPECT_EQ(areas, uncut);
}

}  // namespace
}  // namespace kagi
