// Headless renderer: what reaches the screenshot, and which frames draw at all.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL_image.h>

#include "ScreenshotPixels.h"
#include "platform/SdlHandles.h"
#include "platform/SdlRenderer.h"
#include "support/PictureFiles.h"

namespace kagi {
namespace {

using test::ExpectRgb;
using test::ScreenshotPixels;

constexpr std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

class HeadlessRendererTest : public testing::Test {
protected:
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen({64, 48});
};

TEST_F(HeadlessRendererTest, ScreenshotHoldsRectsTexturesTintAndClip) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutputSize().w, 64);
    EXPECT_EQ(renderer->OutputSize().h, 48);
    // Red, green, blue, and a half-transparent white texel: R must come from the lowest byte.
    const std::array<std::uint32_t, 4> texels{Pack(255, 0, 0), Pack(0, 255, 0), Pack(0, 0, 255),
                                              Pack(255, 255, 255, 128)};
    const TextureId texture = renderer->CreateTexture({4, 1}, texels.data());
    const std::uint32_t white = Pack(255, 255, 255);
    const TextureId plain = renderer->CreateTexture({1, 1}, &white);
    ASSERT_NE(texture, 0u);
    ASSERT_NE(plain, 0u);

    renderer->RequestScreenshot();
    ASSERT_TRUE(renderer->Drawing());
    renderer->Clear({0, 0, 1, 1});                        // blue background
    renderer->FillRect({2, 2, 10, 6}, {1, 0, 0, 1});      // opaque red
    renderer->FillRect({20, 2, 10, 6}, {1, 0, 0, 0.5f});  // red blended over blue
    renderer->DrawTexture(texture, nullptr, {40, 4, 4, 1}, {1, 1, 1, 1});
    renderer->DrawTexture(plain, nullptr, {2, 20, 8, 8}, {0, 1, 0, 0.5f});  // tinted green, half faded
    const Rect clip{30, 30, 4, 4};
    renderer->SetClip(&clip);
    renderer->FillRect({0, 0, 64, 48}, {1, 1, 0, 1});  // yellow, only inside the clip
    renderer->SetClip(nullptr);
    renderer->Present();

    ScreenshotPixels shot(*renderer);
    ASSERT_TRUE(shot.Valid());
    ASSERT_EQ(shot.Width(), 64);
    ASSERT_EQ(shot.Height(), 48);
    ExpectRgb(shot.At(0, 0), 0, 0, 255);
    ExpectRgb(shot.At(5, 5), 255, 0, 0);
    ExpectRgb(shot.At(12, 5), 0, 0, 255);  // right edge is exclusive
    ExpectRgb(shot.At(25, 5), 128, 0, 127);
    ExpectRgb(shot.At(40, 4), 255, 0, 0);
    ExpectRgb(shot.At(41, 4), 0, 255, 0);
    ExpectRgb(shot.At(42, 4), 0, 0, 255);
    ExpectRgb(shot.At(43, 4), 128, 128, 255);
    ExpectRgb(shot.At(5, 24), 0, 128, 127);
    ExpectRgb(shot.At(31, 31), 255, 255, 0);
    ExpectRgb(shot.At(29, 31), 0, 0, 255);
    ExpectRgb(shot.At(34, 31), 0, 0, 255);
}

// Blended fills go out as copies of a strip of their colour, a strip's rows
// at a time: every row of a tall fill blends alike (no seam between strips),
// fills keep to the clip and the surface, each colour keeps its own strip, an
// invisible fill changes nothing, and a fill into a layer blends as on the surface.
TEST_F(HeadlessRendererTest, BlendedFillsBlendEveryRowAlikeWithinClipAndSurface) {
    constexpr int rows = SdlRenderer::FILL_STRIP_ROWS * 2 + 5;  // two strips and a part
    std::unique_ptr<SdlRenderer> tall = SdlRenderer::CreateOffscreen({40, rows + 10});
    ASSERT_NE(tall, nullptr);
    tall->RequestScreenshot();
    tall->Clear({0, 0, 1, 1});
    tall->FillRect({-5, 2, 20, static_cast<float>(rows)}, {1, 0, 0, 0.5f});   // off the left edge
    tall->FillRect({20, 2, 30, static_cast<float>(rows)}, {0, 1, 0, 0.25f});  // off the right edge
    const Rect clip{0, 0, 40, 1};
    tall->SetClip(&clip);
    tall->FillRect({0, 0, 40, 40}, {1, 1, 1, 0.5f});  // only row 0
    tall->SetClip(nullptr);
    tall->FillRect({0, 0, 40, static_cast<float>(rows + 10)}, {1, 1, 1, 0});
    tall->Present();
    ScreenshotPixels shot(*tall);
    ASSERT_TRUE(shot.Valid());
    ExpectRgb(shot.At(0, 0), 128, 128, 255);
    ExpectRgb(shot.At(30, 0), 128, 128, 255);
    ExpectRgb(shot.At(0, 1), 0, 0, 255);
    for (int y = 2; y < rows + 2; ++y) {
        ExpectRgb(shot.At(0, y), 128, 0, 127);
        ExpectRgb(shot.At(14, y), 128, 0, 127);
        ExpectRgb(shot.At(15, y), 0, 0, 255);
        ExpectRgb(shot.At(39, y), 0, 64, 191);
    }
    ExpectRgb(shot.At(0, rows + 2), 0, 0, 255);
    ExpectRgb(shot.At(39, rows + 2), 0, 0, 255);

    const TextureId layer = tall->CreateLayer(tall->OutputSize());
    ASSERT_NE(layer, 0u);
    tall->RequestScreenshot();  // before the frame's first draw call: the layer's frame is the one kept
    ASSERT_TRUE(tall->SetLayer(layer));
    tall->Clear({0, 0, 1, 1});
    tall->FillRect({0, 0, 40, 40}, {1, 0, 0, 0.5f});
    ASSERT_TRUE(tall->SetLayer(0));
    tall->Clear({0, 0, 0, 1});
    tall->DrawTexture(layer, nullptr, {0, 0, 40, static_cast<float>(rows + 10)}, {1, 1, 1, 1});
    tall->Present();
    ScreenshotPixels layered(*tall);
    ASSERT_TRUE(layered.Valid());
    ExpectRgb(layered.At(5, 5), 128, 0, 127);
    ExpectRgb(layered.At(5, 39), 128, 0, 127);
    ExpectRgb(layered.At(5, 40), 0, 0, 255);
}

// A scaled copy that blends and tints (made through a scratch texture, or
// from a scaled copy kept while frames running draw it) gives the pixels
// SDL's software renderer gives for that copy, up and down, on the surface
// and in a layer, and leaves the clip as it was.
TEST_F(HeadlessRendererTest, ScaledBlendedCopiesGiveTheSoftwareRenderersOwnPixels) {
    constexpr int W = 48;
    constexpr int H = 40;
    std::array<std::uint32_t, 5 * 4> texels{};
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(i * 13);
        texels[i] = Pack(v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i * 7),
                         static_cast<std::uint8_t>(40 + i * 10));
    }
    const Color tint{0.8f, 0.6f, 1.0f, 0.7f};
    const std::array<SDL_Rect, 3> targets{SDL_Rect{2, 3, 13, 9}, SDL_Rect{20, 4, 3, 2}, SDL_Rect{25, 15, 21, 22}};
    const SDL_Rect clip{0, H - 2, W, 2};  // after the copies: only the last two rows take the last fill

    // SDL's own software renderer, straight.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_NE(sdl, nullptr);
    TexturePtr texture(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 5, 4));
    ASSERT_EQ(SDL_UpdateTexture(texture.get(), nullptr, texels.data(), 5 * 4), 0);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture.get(), 204, 153, 255);
    SDL_SetTextureAlphaMod(texture.get(), 179);
    SDL_SetRenderDrawColor(sdl.get(), 0, 64, 255, 255);
    SDL_RenderClear(sdl.get());
    for (const SDL_Rect& target : targets) SDL_RenderCopy(sdl.get(), texture.get(), nullptr, &target);
    SDL_RenderSetClipRect(sdl.get(), &clip);
    SDL_SetRenderDrawColor(sdl.get(), 255, 128, 0, 255);
    SDL_RenderFillRect(sdl.get(), nullptr);
    SDL_RenderFlush(sdl.get());

    std::unique_ptr<SdlRenderer> ours = SdlRenderer::CreateOffscreen({W, H});
    ASSERT_NE(ours, nullptr);
    const TextureId picture = ours->CreateTexture({5, 4}, texels.data());
    const TextureId layer = ours->CreateLayer({W, H});
    ASSERT_NE(picture, 0u);
    ASSERT_NE(layer, 0u);
    // Frames running draw the same copies: from the second on, from the scaled copies kept.
    for (const bool inLayer : {false, false, false, true, true}) {
        ours->RequestScreenshot();
        if (inLayer) {
            ASSERT_TRUE(ours->SetLayer(layer));
        }
        ours->Clear({0, 64 / 255.0f, 1, 1});
        for (const SDL_Rect& t : targets) {
            const Rect target{static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.w),
                              static_cast<float>(t.h)};
            ours->DrawTexture(picture, nullptr, target, tint);
        }
        const Rect fillClip{0, H - 2, W, 2};
        ours->SetClip(&fillClip);
        ours->FillRect({0, 0, W, H}, {1, 128 / 255.0f, 0, 1});
        ours->SetClip(nullptr);
        if (inLayer) {
            ASSERT_TRUE(ours->SetLayer(0));
            ours->DrawTexture(layer, nullptr, {0, 0, W, H}, {1, 1, 1, 1});
        }
        ours->Present();
        ScreenshotPixels shot(*ours);
        ASSERT_TRUE(shot.Valid());
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                ExpectRgb(shot.At(x, y), p[2], p[1], p[0], 0);  // RGB888 in memory: B, G, R
                if (HasFailure())
                    FAIL() << "first differing pixel " << x << ", " << y << (inLayer ? " in a layer" : "");
            }
        }
    }
}

// A scratch texture too large to keep for good stays while every frame draws
// through it (a fade), and goes at the end of the first frame that does not.
TEST_F(HeadlessRendererTest, ALargeScratchStaysWhileUsedEveryFrameAndGoesAfter) {
    std::unique_ptr<SdlRenderer> big = SdlRenderer::CreateOffscreen({640, 640});
    ASSERT_NE(big, nullptr);
    const std::array<std::uint32_t, 4> texels{Pack(255, 0, 0, 128), Pack(0, 255, 0), Pack(0, 0, 255), Pack(9, 9, 9)};
    const TextureId picture = big->CreateTexture({2, 2}, texels.data());
    ASSERT_NE(picture, 0u);
    const Rect scaled{0, 0, 600, 600};  // 1.4 MB of scratch, over what is kept for good
    static_assert(600 * 600 * 4 > SdlRenderer::KEPT_SCRATCH_BYTES);
    for (int frame = 0; frame < 3; ++frame) {
        big->RequestScreenshot();
        big->DrawTexture(picture, nullptr, scaled, {1, 1, 1, 0.5f});
        big->Present();
        EXPECT_GE(big->ScratchBytes(), 600u * 600u * 4u) << "frame " << frame;
    }
    big->RequestScreenshot();
    big->Clear({0, 0, 0, 1});
    big->Present();
    EXPECT_EQ(big->ScratchBytes(), 0u);
}

// A black fill over a layer drawn as the fill under the layer at the
// complementary alpha gives every pixel the two draws give, at every alpha
// where it is taken, within a clip too; other fills and full alpha are left
// to the two draws.
TEST_F(HeadlessRendererTest, ALayerUnderABlackFillGivesTheLayerAndTheFillsPixels) {
    const PixelSize size = renderer->OutputSize();
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h));
    for (std::size_t i = 0; i < texels.size(); ++i) {  // every byte value on each channel
        texels[i] = Pack(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7 + 3),
                         static_cast<std::uint8_t>(255 - i * 13));
    }
    const TextureId picture = renderer->CreateTexture(size, texels.data());
    const TextureId layer = renderer->CreateLayer(size);
    ASSERT_NE(layer, 0u);
    renderer->RequestScreenshot();  // a frame that draws: the layer is filled
    ASSERT_TRUE(renderer->SetLayer(layer));
    renderer->DrawTexture(picture, nullptr, {0, 0, static_cast<float>(size.w), static_cast<float>(size.h)},
                          {1, 1, 1, 1});
    ASSERT_TRUE(renderer->SetLayer(0));
    renderer->Present();
    const Rect whole{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    const auto differing = [&](const ScreenshotPixels& a, const ScreenshotPixels& b) {
        int count = 0;
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                const auto p = a.At(x, y);
                const auto q = b.At(x, y);
                count += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        }
        return count;
    };
    // Over the picture, within `clip` (null: none): the two draws, or the layer under the fill.
    const auto frame = [&](const Rect* clip, Color fill, bool underFill) {
        renderer->RequestScreenshot();
        renderer->DrawTexture(picture, nullptr, whole, {1, 1, 1, 1});
        renderer->FillRect(whole, {0, 0, 0, 1});  // nothing of the picture is left to show through
        renderer->DrawTexture(picture, nullptr, whole, {1, 1, 1, 1});
        renderer->SetClip(clip);
        if (underFill) {
            EXPECT_TRUE(renderer->DrawLayerUnderFill(layer, fill));
        } else {
            renderer->DrawTexture(layer, nullptr, whole, {1, 1, 1, 1});
            renderer->FillRect(whole, fill);
        }
        renderer->SetClip(nullptr);
        renderer->Present();
        return std::make_unique<ScreenshotPixels>(*renderer);
    };
    for (int alpha = 2; alpha < 255; ++alpha) {
        const Color fill{0, 0, 0, static_cast<float>(alpha) / 255.0f};
        const auto twoDraws = frame(nullptr, fill, false);
        const auto underFill = frame(nullptr, fill, true);
        ASSERT_TRUE(twoDraws->Valid() && underFill->Valid());
        EXPECT_EQ(differing(*twoDraws, *underFill), 0) << "alpha " << alpha;
    }
    // Within a clip: the clip's pixels as the two draws give them, the rest left as it was.
    const Rect clip{3, 5, 9, 7};
    const auto clippedDraws = frame(&clip, {0, 0, 0, 0.5f}, false);
    const auto clippedUnderFill = frame(&clip, {0, 0, 0, 0.5f}, true);
    const auto untouched = frame(&clip, {0, 0, 0, 0}, false);
    EXPECT_EQ(differing(*clippedDraws, *clippedUnderFill), 0);
    EXPECT_GT(differing(*untouched, *clippedUnderFill), 0);
    EXPECT_LE(differing(*untouched, *clippedUnderFill), 9 * 7);
    EXPECT_FALSE(renderer->DrawLayerUnderFill(layer, {0.5f, 0, 0, 0.5f}));
    EXPECT_FALSE(renderer->DrawLayerUnderFill(layer, {0, 0, 0, 1}));
    EXPECT_FALSE(renderer->DrawLayerUnderFill(picture, {0, 0, 0, 0.5f}));
}

// An opaque picture (no alpha in its pixels) at full alpha covers what lies
// below exactly, tinted or not; faded, it blends with it.
TEST_F(HeadlessRendererTest, OpaquePicturesCoverAtFullAlphaAndBlendWhenFaded) {
    ASSERT_NE(renderer, nullptr);
    const TextureId picture = test::LoadPicture(*renderer, std::filesystem::path(KAGI_SOURCE_DIR) /
                                                               "assets/Sprites/Title/title_bg.png");
    ASSERT_NE(picture, 0u);
    auto shoot = [&](Color under, Color tint) {
        renderer->RequestScreenshot();
        renderer->Clear(under);
        renderer->DrawTexture(picture, nullptr, {0, 0, 64, 48}, tint);
        renderer->Present();
        return std::make_unique<ScreenshotPixels>(*renderer);
    };
    for (Color tint : {Color{1, 1, 1, 1}, Color{0.5f, 0.8f, 1, 1}, Color{1, 1, 1, 0.5f}}) {
        auto overRed = shoot({1, 0, 0, 1}, tint);
        auto overBlue = shoot({0, 0, 1, 1}, tint);
        int differing = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) differing += overRed->At(x, y).r != overBlue->At(x, y).r ? 1 : 0;
        }
        if (tint.a >= 1.0f) {
            EXPECT_EQ(differing, 0);
        } else {
            EXPECT_EQ(differing, 64 * 48);
        }
    }
}

TEST_F(HeadlessRendererTest, RotationTurnsAboutTheTargetCentre) {
    ASSERT_NE(renderer, nullptr);
    const std::uint32_t white = Pack(255, 255, 255);
    const TextureId bar = renderer->CreateTexture({1, 1}, &white);
    renderer->RequestScreenshot();
    renderer->Clear({0, 0, 0, 1});
    // A 20x4 horizontal bar centred on (32, 24) turned a quarter becomes vertical.
    renderer->DrawTexture(bar, nullptr, {22, 22, 20, 4}, {1, 1, 1, 1}, 90.0f);
    renderer->Present();

    ScreenshotPixels shot(*renderer);
    ASSERT_TRUE(shot.Valid());
    ExpectRgb(shot.At(32, 16), 255, 255, 255, 40);
    ExpectRgb(shot.At(32, 32), 255, 255, 255, 40);
    ExpectRgb(shot.At(24, 24), 0, 0, 0);
    ExpectRgb(shot.At(40, 24), 0, 0, 0);
}

TEST_F(HeadlessRendererTest, DrawsOnlyFramesWhoseScreenshotWasRequested) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->SaveScreenshot(std::filesystem::temp_directory_path() / "kagi-never.png"));

    // Frame 1: not requested; its red fill must not reach the surface.
    EXPECT_FALSE(renderer->Drawing());
    renderer->Clear({1, 0, 0, 1});
    // Asked after the frame's first draw call: applies to the next frame.
    renderer->RequestScreenshot();
    EXPECT_FALSE(renderer->Drawing());
    renderer->Present();

    // Frame 2: drawn and captured.
    EXPECT_TRUE(renderer->Drawing());
    renderer->FillRect({0, 0, 8, 8}, {0, 1, 0, 1});
    renderer->Present();

    // Frame 3: back to not drawing; its fill must not replace the capture.
    EXPECT_FALSE(renderer->Drawing());
    renderer->Clear({1, 1, 1, 1});
    renderer->Present();

    ScreenshotPixels shot(*renderer);
    ASSERT_TRUE(shot.Valid());
    ExpectRgb(shot.At(4, 4), 0, 255, 0);
    ExpectRgb(shot.At(20, 20), 0, 0, 0);  // the surface as created, no red from frame 1
}

TEST_F(HeadlessRendererTest, TexturesLoadOnNonDrawingFramesAndReportSizes) {
    ASSERT_NE(renderer, nullptr);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kagi-texture-3x5.png";
    {
        SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 3, 5, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(IMG_SavePNG(image.get(), file.string().c_str()), 0);
    }
    EXPECT_FALSE(renderer->Drawing());
    PixelSize size;
    const TextureId loaded = test::LoadPicture(*renderer, file, 1.0f, &size);
    std::filesystem::remove(file);
    EXPECT_NE(loaded, 0u);
    EXPECT_EQ(size.w, 3);
    EXPECT_EQ(size.h, 5);

    size = {9, 9};
    EXPECT_EQ(test::LoadPicture(*renderer, file, 1.0f, &size), 0u);  // now missing
    EXPECT_EQ(size.w, 0);
    EXPECT_EQ(size.h, 0);

    EXPECT_EQ(renderer->TextureCount(), 1u);
    renderer->DestroyTexture(loaded);
    renderer->DestroyTexture(0);
    EXPECT_EQ(renderer->TextureCount(), 0u);
}

}  // namespace
}  // namespace kagi
