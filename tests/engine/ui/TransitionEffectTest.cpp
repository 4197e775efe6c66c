// Transition playback over game time, and how each look rewrites what its
// graphic draws.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TransitionEffect.h"

namespace kagi {
namespace {

using test::UiFixture;

class TransitionEffectTest : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas();
        GameObject& layer = MakeBox(canvas, "Layer", {0, 0, 1080, 1920});
        image = &layer.AddComponent<Image>();
        image->color = {0, 0, 0, 1};
        effect = &layer.AddComponent<TransitionEffect>();
        effect->duration = 0.5f;
    }
    // Items of the next frame's draw list.
    std::vector<DrawItem> Items() {
        engine->RunFrames(1);
        return ui->Drawing().LastDrawn().items;
    }
    Image* image = nullptr;
    TransitionEffect* effect = nullptr;
};

TEST_F(TransitionEffectTest, ShowAndHidePlayOverGameTime) {
    int shown = 0, hidden = 0;
    effect->Show([&] { ++shown; });
    EXPECT_FLOAT_EQ(effect->effectFactor, 0.0f);
    engine->Frame(0.2f);
    EXPECT_FLOAT_EQ(effect->effectFactor, 0.4f);
    engine->Frame(0.05f);
    EXPECT_FLOAT_EQ(effect->effectFactor, 0.5f);
    EXPECT_TRUE(effect->IsPlaying());
    engine->Frame(0.2f);
    EXPECT_EQ(shown, 0);
    engine->Frame(0.05f);  // 0.5 s in: done, once
    EXPECT_FLOAT_EQ(effect->effectFactor, 1.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(effect->IsPlaying());
    engine->Frame(0.2f);
    EXPECT_EQ(shown, 1);

    effect->Hide([&] { ++hidden; });
    EXPECT_FLOAT_EQ(effect->effectFactor, 1.0f);
    engine->Frame(0.2f);
    EXPECT_FLOAT_EQ(effect->effectFactor, 0.6f);
    // A new playback restarts from its beginning and drops the old completion.
    effect->Show([&] { ++shown; });
    engine->Frame(0.3f);
    engine->Frame(0.3f);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 2);
}

TEST_F(TransitionEffectTest, FadeScalesTheAlpha) {
    effect->look = TransitionLook::Fade;
    effect->effectFactor = 0.25f;
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].tint.a, 0.25f);
    effect->effectFactor = 0.0f;
    EXPECT_TRUE(Items().empty());
}

TEST_F(TransitionEffectTest, Pattern1GrowsTilesDiagonally) {
    effect->look = TransitionLook::Pattern1;
    effect->tileSize = 120.0f;  // 9 x 16 cells on the canvas
    effect->effectFactor = 1.0f;
    ASSERT_EQ(Items().size(), 1u);  // fully shown: the picture itself

    effect->effectFactor = 0.5f;
    const auto items = Items();
    ASSERT_FALSE(items.empty());
    ASSERT_LT(items.size(), 9u * 16u);      // the far corner has not started
    const DrawItem& first = items.front();  // the top-left cell is whole
    EXPECT_FLOAT_EQ(first.dst.x, 0);
    EXPECT_FLOAT_EQ(first.dst.w, 120);
    for (const DrawItem& tile : items) {
        EXPECT_LE(tile.dst.w, 120.0f);
        EXPECT_GE(tile.dst.x, 0.0f);
        EXPECT_LE(tile.dst.x + tile.dst.w, 1080.0f + 1e-3f);
    }
    // Along one row, tiles further right are smaller.
    EXPECT_GT(items[0].dst.w, items[2].dst.w);

    effect->effectFactor = 0.999f;
    EXPECT_EQ(Items().size(), 9u * 16u);
}

}  // namespace
}  // namespace kagi
