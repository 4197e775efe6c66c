// Image headers give size and depth without decoding; unreadable files give nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageHeader.h"
#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

// The first bytes of a PNG: signature and IHDR up to its colour type.
std::string PngHead(int width, int height, int depth) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length of 4 keeps the leading NULs, at which a plain C string would end. The
    // value 13 is the length of the IHDR data.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int value : {width, height}) {
        // The high byte goes first: 1080 is 0x438 and becomes 00 00 04 38.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    bytes += static_cast<char>(depth);
    bytes += static_cast<char>(6);
    return bytes;
}

TEST(ImageHeaderTest, ReadsSizeAndDepth) {
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;
        PixelSize size;
        int depth;
    };
    // The JPEG frame header stores height before width, so 00 20 00 40 reads as 64 wide and 32
    // high. The cut PNG keeps 20 bytes: 8 of signature, 4 of length, 4 of type and 4 of width, so
    // its height is missing.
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
        // The size and depth of unreadable cases are fillers and are not compared.
        if (!info) continue;
        EXPECT_EQ(info->size.w, c.size.w) << c.what;
        EXPECT_EQ(info->size.h, c.size.h) << c.what;
        EXPECT_EQ(info->bitsPerChannel, c.depth) << c.what;
    }
}

}  // namespace
}  // namespace kagi::test
