// The SDL codec decodes every kind of file the game ships into the pixels
// another decoder (SDL_image) gives for it: PNGs through libpng a row at a
// time, interlaced ones too, and JPEGs decoded whole, each reduced on the
// way when asked for a smaller size.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ScreenshotPixels.h"
#include "platform/SdlRenderer.h"
#include "support/PictureFiles.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;
constexpr int W = 37;
constexpr int H = 23;

// Pixel (x, y) of the test picture: RGBA, alpha varying where `clear`.
std::array<png_byte, 4> PixelAt(int x, int y, bool clear) {
    return {static_cast<png_byte>(x * 7), static_cast<png_byte>(y * 11), static_cast<png_byte>((x + y) * 3),
            static_cast<png_byte>(clear ? 40 + x * 5 : 255)};
}

// Writes the test picture as a PNG, interlaced (Adam7) or not.
void WritePicture(const fs::path& file, bool interlaced, bool clear) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, W, H, 8, PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_byte> pixels(static_cast<std::size_t>(W * H * 4));
    std::vector<png_bytep> rows(H);
    for (int y = 0; y < H; ++y) {
        rows[static_cast<std::size_t>(y)] = pixels.data() + static_cast<std::ptrdiff_t>(y) * W * 4;
        for (int x = 0; x < W; ++x) {
            const auto p = PixelAt(x, y, clear);
            std::copy(p.begin(), p.end(), rows[static_cast<std::size_t>(y)] + x * 4);
        }
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// The pixels of `texture` drawn at `size` over grey.
std::vector<std::uint32_t> Drawn(SdlRenderer& renderer, TextureId texture, PixelSize size) {
    renderer.RequestScreenshot();
    renderer.Clear({0.5f, 0.5f, 0.5f, 1});
    renderer.DrawTexture(texture, nullptr, {0, 0, static_cast<float>(size.w), static_cast<float>(size.h)},
                         {1, 1, 1, 1});
    renderer.Present();
    test::ScreenshotPixels shot(renderer);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) {
            const auto p = shot.At(x, y);
            pixels.push_back(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    }
    return pixels;
}

TEST(SdlPictureCodecTest, EveryKindOfFileDecodesAsAnotherDecoderSeesIt) {
    std::string base = (fs::temp_directory_path() / "kagi-codec-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const fs::path folder = base;
    auto renderer = SdlRenderer::CreateOffscreen({64, 64});
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* name;
        bool interlaced;
        bool clear;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"clear", false, true}, Case{"interlaced", true, true}}) {
        const fs::path file = folder / (std::string(c.name) + ".png");
        WritePicture(file, c.interlaced, c.clear);
        PixelSize size;
        const TextureId decoded = test::LoadPicture(*renderer, file, 1.0f, &size);
        ASSERT_NE(decoded, 0u) << c.name;
        EXPECT_EQ(size.w, W) << c.name;
        EXPECT_EQ(size.h, H) << c.name;
        const TextureId reference = test::LoadReference(*renderer, file);
        EXPECT_EQ(Drawn(*renderer, decoded, size), Drawn(*renderer, reference, size)) << c.name;
        // Reduced while read, interlaced or not: the same texels.
        PixelSize half;
        const TextureId reduced = test::LoadPicture(*renderer, file, 0.5f, &half);
        ASSERT_NE(reduced, 0u) << c.name;
        EXPECT_EQ(half.w, 19) << c.name;
        EXPECT_EQ(half.h, 12) << c.name;
        if (c.interlaced) {
            const TextureId twin = test::LoadPicture(*renderer, folder / "clear.png", 0.5f);
            EXPECT_EQ(Drawn(*renderer, reduced, half), Drawn(*renderer, twin, half));
        }
    }
    // A JPEG: decoded whole by SDL_image, packed and reduced by the same path.
    {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, W, H, 24, SDL_PIXELFORMAT_RGB24));
        ASSERT_NE(picture, nullptr);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const auto p = PixelAt(x, y, false);
                std::copy(p.begin(), p.begin() + 3,
                          static_cast<png_byte*>(picture->pixels) + y * picture->pitch + x * 3);
            }
        }
        const fs::path file = folder / "photo.jpg";
        ASSERT_EQ(IMG_SaveJPG(picture.get(), file.c_str(), 90), 0);
        PixelSize size;
        const TextureId decoded = test::LoadPicture(*renderer, file, 1.0f, &size);
        ASSERT_NE(decoded, 0u);
        EXPECT_EQ(Drawn(*renderer, decoded, size), Drawn(*renderer, test::LoadReference(*renderer, file), size));
        PixelSize half;
        EXPECT_NE(test::LoadPicture(*renderer, file, 0.5f, &half), 0u);
        EXPECT_EQ(half.w, 19);
        EXPECT_EQ(renderer->Codec().BeginDecodePacked(file, 1.0f), nullptr);  // decoded whole instead
    }
    // What is no picture, or not there, gives none.
    std::FILE* text = std::fopen((folder / "notes.png").c_str(), "w");
    std::fputs("not a picture", text);
    std::fclose(text);
    EXPECT_EQ(renderer->Codec().DecodePacked(folder / "notes.png", 1.0f), nullptr);
    EXPECT_EQ(renderer->Codec().DecodePacked(folder / "missing.jpg", 1.0f), nullptr);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Screenshots are written by the same PNG library, and read back as drawn.
TEST(SdlPictureCodecTest, AScreenshotReadsBackAsDrawn) {
    auto renderer = SdlRenderer::CreateOffscreen({8, 6});
    ASSERT_NE(renderer, nullptr);
    renderer->RequestScreenshot();
    renderer->Clear({0.2f, 0.4f, 0.6f, 1});
    renderer->FillRect({2, 1, 3, 2}, {1, 0, 0, 1});
    renderer->Present();
    const fs::path file = fs::temp_directory_path() / ("kagi-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SurfacePtr read(IMG_Load(file.c_str()));
    fs::remove(file);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->w, 8);
    ASSERT_EQ(read->h, 6);
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGB24, 0));
    const auto at = [&](int x, int y) { return static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3; };
    EXPECT_EQ(at(0, 0)[0], 51);
    EXPECT_EQ(at(0, 0)[2], 153);
    EXPECT_EQ(at(3, 2)[0], 255);
    EXPECT_EQ(at(3, 2)[1], 0);
}

}  // namespace
}  // namespace kagi
