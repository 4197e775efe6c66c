// Pictures drawn from their packed copies a strip at a time (SdlRenderer's
// streamed pictures) look exactly as the whole texture does wherever it is
// drawn one texel per pixel: whole or in part, clipped across a strip's edge,
// faded, with alpha, into a layer. Scaled, the strips neither leave a gap
// nor overlap.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenshotPixels.h"
#include "engine/device/PackedPicture.h"
#include "platform/SdlRenderer.h"

namespace kagi {
namespace {

using test::ScreenshotPixels;

constexpr PixelSize SURFACE{1024, 200};
// 1024 texels a row: strips of 64 rows, the last of 22.
constexpr PixelSize PICTURE{1024, 150};

// Every row its own colour, so that a row drawn from the wrong strip shows.
std::uint32_t PatternAt(int x, int y, PictureAlpha alpha) {
    const std::uint32_t a = alpha == PictureAlpha::Opaque ? 255u : static_cast<std::uint32_t>((x * 5 + y) & 0xff);
    const auto r = static_cast<std::uint32_t>((y * 7) & 0xff);
    const auto g = static_cast<std::uint32_t>((x * 3) & 0xff);
    const auto b = static_cast<std::uint32_t>(((x + y) * 5) & 0xff);
    return a << 24 | r << 16 | g << 8 | b;  // ARGB8888, the renderer's own layout
}

std::shared_ptr<const PackedPicture> Pack(PictureAlpha alpha, const std::function<std::uint32_t(int, int)>& pixel) {
    PackedPicture::Packer packer(PICTURE, alpha);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(PICTURE.w));
    for (int y = 0; y < PICTURE.h; ++y) {
        for (int x = 0; x < PICTURE.w; ++x) row[static_cast<std::size_t>(x)] = pixel(x, y);
        packer.AddRow(row.data());
    }
    return packer.Finish();
}

struct Draw {
    std::string name = {};
    PictureAlpha alpha = PictureAlpha::Opaque;
    std::optional<Rect> src = std::nullopt;
    Rect dst = {};
    Color tint{1, 1, 1, 1};
    std::optional<Rect> clip = std::nullopt;
    bool intoLayer = false;
};

class StreamedPictureTest : public testing::Test {
protected:
    void SetUp() override {
        // Batched: the strip texture is locked again while draws of it are queued.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer = SdlRenderer::CreateOffscreen(SURFACE);
        SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->Caps().streamedBytes, SIZE_MAX);  // a software renderer streams
    }

    // The screenshot of `draw` with `texture`, over a background of stripes.
    std::vector<std::uint32_t> Shot(TextureId texture, const Draw& draw) {
        renderer->RequestScreenshot();
        const TextureId layer = draw.intoLayer ? renderer->CreateLayer(SURFACE) : 0;
        if (draw.intoLayer) {
            EXPECT_TRUE(renderer->SetLayer(layer));
        }
        renderer->Clear({0.2f, 0.1f, 0.3f, 1});
        renderer->FillRect({0, 0, 1024, 30}, {0.9f, 0.8f, 0.1f, 1});
        if (draw.clip) renderer->SetClip(&*draw.clip);
        renderer->DrawTexture(texture, draw.src ? &*draw.src : nullptr, draw.dst, draw.tint);
        renderer->SetClip(nullptr);
        if (draw.intoLayer) {
            renderer->SetLayer(0);
            renderer->Clear({0, 0, 0, 1});
            renderer->DrawTexture(layer, nullptr, {0, 0, 1024, 200}, {1, 1, 1, 1});
        }
        renderer->Present();
        renderer->DestroyTexture(layer);
        ScreenshotPixels shot(*renderer);
        EXPECT_TRUE(shot.Valid());
        std::vector<std::uint32_t> pixels;
        if (!shot.Valid()) return pixels;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                const auto p = shot.At(x, y);
                pixels.push_back(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
            }
        }
        return pixels;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(StreamedPictureTest, DrawnOneTexelPerPixelItLooksExactlyAsTheWholeTexture) {
    const Rect all{0, 20, 1024, 150};
    const std::vector<Draw> draws{
        {.name = "whole", .dst = all},
        {.name = "mid-strip to mid-strip, shifted", .src = Rect{100, 50, 600, 80}, .dst = {30, 7, 600, 80}},
        {.name = "clipped across a strip's edge", .dst = {0, 10, 1024, 150}, .clip = Rect{200, 70, 300, 9}},
        {.name = "clipped to the last strip", .dst = {0, 10, 1024, 150}, .clip = Rect{0, 140, 1024, 60}},
        {.name = "partly off the surface", .dst = {-300, -40, 1024, 150}},
        {.name = "tinted and faded", .dst = all, .tint = {1, 0.5f, 0.8f, 0.6f}},
        {.name = "with alpha", .alpha = PictureAlpha::Blended, .src = Rect{0, 10, 900, 130}, .dst = {50, 30, 900, 130}},
        {.name = "with alpha, faded", .alpha = PictureAlpha::Blended, .dst = all, .tint = {1, 1, 1, 0.5f}},
        {.name = "into a layer", .dst = all, .clip = Rect{0, 60, 1024, 70}, .intoLayer = true},
    };
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.name);
        const auto picture = Pack(draw.alpha, [&](int x, int y) { return PatternAt(x, y, draw.alpha); });
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->Strips(), 3);
        const std::size_t before = renderer->TextureCount();
        const TextureId whole = renderer->UnpackTexture(*picture);
        const TextureId streamed = renderer->StreamPicture(picture);
        ASSERT_NE(whole, 0u);
        ASSERT_NE(streamed, 0u);
        const auto expected = Shot(whole, draw);
        const auto actual = Shot(streamed, draw);
        // Drawn faded again in the next frame (a fade): from the picture unpacked whole.
        const auto again = Shot(streamed, draw);
        const bool fading = draw.tint.a < 1.0f;
        EXPECT_EQ(renderer->WholeStreamed(), fading ? 1u : 0u);
        ASSERT_EQ(actual.size(), expected.size());
        ASSERT_EQ(again.size(), expected.size());
        int differ = 0;
        int differAgain = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differ += actual[i] != expected[i] ? 1 : 0;
            differAgain += again[i] != expected[i] ? 1 : 0;
        }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(differAgain, 0);
        renderer->RequestScreenshot();  // a frame without it: the whole copy goes
        renderer->Clear({0, 0, 0, 1});
        renderer->Present();
        EXPECT_EQ(renderer->WholeStreamed(), 0u);
        renderer->DestroyTexture(whole);
        renderer->DestroyTexture(streamed);
        EXPECT_EQ(renderer->TextureCount(), before);
    }
}

TEST_F(StreamedPictureTest, ScaledItsStripsLeaveNoGapAndDoNotOverlap) {
    // One flat colour, drawn half faded: a gap would show the background, an overlap a darker band.
    const auto picture = Pack(PictureAlpha::Opaque, [](int, int) { return 0xff40c080u; });
    ASSERT_NE(picture, nullptr);
    const TextureId whole = renderer->UnpackTexture(*picture);
    const TextureId streamed = renderer->StreamPicture(picture);
    const Color half{1, 1, 1, 0.5f};
    const std::vector<Draw> draws{
        {.name = "smaller", .dst = {10, 5, 700, 97}, .tint = half},
        {.name = "smaller, to a handful of rows", .dst = {10, 5, 700, 4}, .tint = half},
        {.name = "larger", .src = Rect{0, 0, 512, 150}, .dst = {0, 3, 1024, 190}, .tint = half},
        {.name = "larger, clipped",
         .src = Rect{0, 0, 512, 150},
         .dst = {0, 3, 1024, 190},
         .tint = half,
         .clip = Rect{0, 50, 1024, 100}},
    };
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.name);
        EXPECT_EQ(Shot(streamed, draw), Shot(whole, draw));
    }
}

}  // namespace
}  // namespace kagi
