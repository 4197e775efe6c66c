// Every picture shipped in assets/ is 8 bits per channel and of a size a
// phone GPU takes: a 16-bit file decodes twice as slowly for the same look
// (tools/png_to_8bit.py rewrites one), an oversized one costs memory and
// start-up time for pixels the screen never shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/device/ImageHeader.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_SIDE = 4096;                       // pixels: the largest texture many phone GPUs take
constexpr long long MAX_PIXELS = 2LL * 1080 * 1920;  // two full screens (a panorama scrolls over at most that)

TEST(ShippedPicturesTest, AreEightBitAndNotOversized) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KAGI_SOURCE_DIR) / "assets")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg" && extension != ".jpeg") continue;
        ++pictures;
        const std::string name = fs::relative(entry.path(), KAGI_SOURCE_DIR).string();
        const auto info = ImageHeader::Read(entry.path());
        ASSERT_TRUE(info.has_value()) << name << ": header cannot be read";
        EXPECT_LE(info->bitsPerChannel, 8) << name << ": rewrite it with tools/png_to_8bit.py";
        EXPECT_LE(std::max(info->size.w, info->size.h), MAX_SIDE)
            << name << ": " << info->size.w << "x" << info->size.h;
        EXPECT_LE(static_cast<long long>(info->size.w) * info->size.h, MAX_PIXELS)
            << name << ": " << info->size.w << "x" << info->size.h;
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace kagi::test
