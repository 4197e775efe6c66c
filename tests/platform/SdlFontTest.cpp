// Fonts through SDL_ttf with the system's Japanese font.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ScreenshotPixels.h"
#include "engine/log/Log.h"
#include "platform/SdlFontLibrary.h"
#include "platform/SdlRenderer.h"

namespace kagi {
namespace {

// Checks how fonts opened through SdlFontLibrary measure and render. JapaneseFontFile asks
// fontconfig for a path, the fixture opens face 0 of that file at kPixelSize, and its tests share
// the result as `font`, skipping where the font is absent. Rendering is checked by drawing a line
// on an offscreen renderer and reading the captured frame back. The last test stands outside the
// fixture, because the fixture's own library would keep SDL_ttf initialized.
constexpr int kPixelSize = 32;

std::filesystem::path JapaneseFontFile() {
    std::string path;
    // The format prints the bare path with no newline, so the output is usable as it is. If the
    // command is missing, nothing is read and the empty path is returned.
    if (FILE* pipe = popen("fc-match -f '%{file}' 'Noto Sans CJK JP' 2>/dev/null", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) path += buffer;
        pclose(pipe);
    }
    if (!path.empty() && std::filesystem::exists(path)) return path;
    return {};
}

class SdlFontTest : public testing::Test {
protected:
    void SetUp() override {
        file = JapaneseFontFile();
        // fc-match answers with its closest match when the named font is absent, so an existing
        // file proves little; the file name has to contain CJK as well.
        if (file.empty() || file.filename().string().find("CJK") == std::string::npos) {
            GTEST_SKIP() << "Noto Sans CJK JP is not installed";
        }
        font = library.Open(file, 0, kPixelSize);
        ASSERT_NE(font, nullptr);
    }

    SdlFontLibrary library;
    std::filesystem::path file;
    std::shared_ptr<Font> font;
};

TEST_F(SdlFontTest, MeasuresJapaneseAndLatinGlyphs) {
    EXPECT_NEAR(font->Advance(U'あ'), kPixelSize, 1.0f);  // full width: one em
    EXPECT_NEAR(font->Advance(U'漢'), kPixelSize, 1.0f);
    EXPECT_GT(font->Advance(U'A'), 0.0f);
    EXPECT_LT(font->Advance(U'A'), font->Advance(U'あ'));
    EXPECT_EQ(font->Advance(U'あ'), font->Advance(U'あ'));  // cached value agrees
    EXPECT_GE(font->LineHeight(), kPixelSize);
    // At 32 pixels the line height has to fall between 32 and 63.
    EXPECT_LT(font->LineHeight(), 2 * kPixelSize);
}

TEST_F(SdlFontTest, RendersAJapaneseLineThatDrawsTinted) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen({400, 64});
    ASSERT_NE(renderer, nullptr);
    PixelSize size;
    const TextureId line = font->RenderLine(*renderer, "脱出ゲームで遊ぼう！", &size);
    ASSERT_NE(line, 0u);
    // Ten full-width characters at about 32 pixels come to about 320, comfortably over the bound
    // of 256 and still inside the 400 pixel surface.
    EXPECT_GT(size.w, 8 * kPixelSize);
    EXPECT_GE(size.h, kPixelSize);

    // The capture is requested before the frame is drawn, and ScreenshotPixels saves it only after
    // Present.
    renderer->RequestScreenshot();
    renderer->Clear({0, 0, 0, 1});
    // Drawn at its own size from the origin, so texel (x, y) lands on pixel (x, y) and the loop
    // below can use the line's size as its bounds.
    renderer->DrawTexture(line, nullptr, {0, 0, static_cast<float>(size.w), static_cast<float>(size.h)}, {1, 0, 0, 1});
    renderer->Present();
    test::ScreenshotPixels shot(*renderer);
    ASSERT_TRUE(shot.Valid());
    int inked = 0;
    for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) {
            const test::Rgba p = shot.At(x, y);
            EXPECT_EQ(p.g, 0);  // white glyphs tinted red stay red
            // Over opaque black the red value follows glyph coverage, so this counts pixels that
            // are more than about half covered.
            if (p.r > 128) ++inked;
        }
    }
    // At least a twentieth must be inked: a 320 by 40 line would need more than 640 of its 12800
    // pixels. A blank texture would pass the green check but fails here.
    EXPECT_GT(inked, size.w * size.h / 20);

    // `size` still holds the previous line's width, so the zero below shows that it is written
    // even when no texture is made.
    EXPECT_EQ(font->RenderLine(*renderer, "", &size), 0u);
    EXPECT_EQ(size.w, 0);
}

// Sizes of one face share it: each measures and renders as a face opened at
// that size alone would, whatever size was used in between.
TEST_F(SdlFontTest, SizesOfOneFaceMeasureAndRenderAsIfOpenedAlone) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen({400, 64});
    ASSERT_NE(renderer, nullptr);
    // Same library, file and face as `font`, at 16 pixels instead of 32.
    std::shared_ptr<Font> small = library.Open(file, 0, kPixelSize / 2);
    ASSERT_NE(small, nullptr);
    // A separate library gives a reference font that shares nothing with `library`'s sizes.
    SdlFontLibrary other;
    std::shared_ptr<Font> alone = other.Open(file, 0, kPixelSize / 2);
    ASSERT_NE(alone, nullptr);
    // The second round repeats the checks after `font` has been used at 32 pixels, when a size
    // left behind by it would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(small->Advance(U'A'), alone->Advance(U'A'));
        EXPECT_EQ(small->LineHeight(), alone->LineHeight());
        EXPECT_NEAR(font->Advance(U'あ'), kPixelSize, 1.0f);  // the other size in between
        PixelSize shared, single;
        EXPECT_NE(small->RenderLine(*renderer, "鍵AB", &shared), 0u);
        EXPECT_NE(alone->RenderLine(*renderer, "鍵AB", &single), 0u);
        EXPECT_EQ(shared.w, single.w);
        EXPECT_EQ(shared.h, single.h);
    }
}

TEST_F(SdlFontTest, BadFilesAndFacesFailWithAWarning) {
    std::size_t from = Log::Count();
    EXPECT_EQ(library.Open(file, 99, kPixelSize), nullptr);
    EXPECT_TRUE(Log::ContainsSince(from, "face 99"));
    // Moves the mark past the first warning, so the next check can only be met by a message logged
    // after it.
    from = Log::Count();
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "kagi-no-such-font.ttc";
    EXPECT_EQ(library.Open(missing, 0, kPixelSize), nullptr);
    EXPECT_TRUE(Log::ContainsSince(from, missing.string()));
    EXPECT_EQ(library.Open(file, 0, 0), nullptr);
}

// No other font library may be alive here: the font alone must keep SDL_ttf running.
TEST(SdlFontLifetimeTest, FontOutlivesItsLibrary) {
    const std::filesystem::path file = JapaneseFontFile();
    if (file.empty()) GTEST_SKIP() << "Noto Sans CJK JP is not installed";
    auto library = std::make_unique<SdlFontLibrary>();
    std::shared_ptr<Font> kept = library->Open(file, 0, 16);
    ASSERT_NE(kept, nullptr);
    library.reset();
    // TTF_WasInit gives the number of initializations not yet undone: one is left, held by the
    // font now that the library is gone.
    ASSERT_EQ(TTF_WasInit(), 1);
    EXPECT_GT(kept->Advance(U'字'), 0.0f);
    // Dropping the last reference to the font must release that initialization, bringing the count
    // to 0.
    kept.reset();
    EXPECT_EQ(TTF_WasInit(), 0);
}

}  // namespace
}  // namespace kagi
