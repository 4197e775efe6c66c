// Image headers give size and depth without decoding; unreadable files give nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/ImageHeader.h"
#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

// The first bytes of a PNG: signature and IHDR up to its colour type.
std::string PngHead(int width, int height, int depth, int colourType = 6) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    bytes += static_cast<char>(depth);
    bytes += static_cast<char>(colourType);
    return bytes;
}

// A chunk of `type` with `length` zero bytes of data and a CRC (not checked).
std::string Chunk(const char* type, int length) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((length >> shift) & 0xFF);
    return bytes + type + std::string(static_cast<std::size_t>(length) + 4, '\0');
}

// A PNG header of `colourType`, the rest of IHDR, then `chunks`.
std::string Png(int colourType, const std::string& chunks) {
    return PngHead(4, 4, 8, colourType) + std::string(3 + 4, '\0') + chunks;
}

TEST(ImageHeaderTest, ReadsSizeAndDepth) {
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;
        PixelSize size;
        int depth;
    };
    const std::vector<Case> cases{
        {"8-bit PNG", PngHead(1080, 1920, 8), true, {1080, 1920}, 8},
        {"16-bit PNG", PngHead(2700, 1300, 16), true, {2700, 1300}, 16},
        {"JPEG", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x20\x00\x40", 11), true, {64, 32}, 8},
        {"PNG cut inside IHDR", PngHead(10, 10, 8).substr(0, 20), false, {}, 0},
        {"not an image", "GIF89a", false, {}, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const auto file = folder.path() / "picture";
        WriteFile(file, c.bytes);
        const auto info = ImageHeader::Read(file);
        ASSERT_EQ(info.has_value(), c.readable) << c.what;
        if (!info) continue;
        EXPECT_EQ(info->size.w, c.size.w) << c.what;
        EXPECT_EQ(info->size.h, c.size.h) << c.what;
        EXPECT_EQ(info->bitsPerChannel, c.depth) << c.what;
    }
}

// A picture is opaque only when its header rules alpha out before its pixels.
TEST(ImageHeaderTest, TellsOpaquePicturesFromThoseWithAlpha) {
    struct Case {
        const char* what;
        std::string bytes;
        bool opaque;
    };
    const std::vector<Case> cases{
        {"RGB PNG", Png(2, Chunk("sRGB", 1) + Chunk("IDAT", 10)), true},
        {"grey PNG", Png(0, Chunk("IDAT", 10)), true},
        {"palette PNG", Png(3, Chunk("PLTE", 12) + Chunk("IDAT", 10)), true},
        {"palette PNG with transparency", Png(3, Chunk("PLTE", 12) + Chunk("tRNS", 4) + Chunk("IDAT", 10)), false},
        {"RGB PNG with a transparent colour", Png(2, Chunk("tRNS", 6) + Chunk("IDAT", 10)), false},
        {"RGBA PNG", Png(6, Chunk("IDAT", 10)), false},
        {"grey and alpha PNG", Png(4, Chunk("IDAT", 10)), false},
        {"RGB PNG cut before its pixels", Png(2, Chunk("sRGB", 1)), false},
        {"JPEG", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x20\x00\x40", 11), true},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const auto file = folder.path() / "picture";
        WriteFile(file, c.bytes);
        const auto info = ImageHeader::Read(file);
        ASSERT_TRUE(info.has_value()) << c.what;
        EXPECT_EQ(info->opaque, c.opaque) << c.what;
    }
}

}  // namespace
}  // namespace kagi::test
