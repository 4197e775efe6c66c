// A packed picture gives back exactly the rows it took, strip by strip,
// whatever its size (one row, rows wider than a strip, a short last strip),
// and refuses what it cannot give (an unfinished picture, a bad strip).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/device/PackedPicture.h"

namespace kagi {
namespace {

// Flat areas with edges, as stage art has, and a few odd pixels.
std::uint32_t PixelAt(int x, int y) {
    return 0xff000000u | static_cast<std::uint32_t>((x / 40) * 0x10203 + (y / 30) * 0x30102) |
           ((x + y) % 61 == 0 ? 1u : 0u);
}

TEST(PackedPictureTest, UnpacksEveryRowItWasGiven) {
    const int stripWide = static_cast<int>(PackedPicture::STRIP_BYTES / 4);
    struct Case {
        PixelSize size;
        int strips;
    };
    const std::vector<Case> cases{
        {{1, 1}, 1},
        {{3, 1}, 1},
        {{100, 655}, 1},          // 655 rows of 400 bytes fill one strip exactly
        {{100, 656}, 2},          // one row more: a strip of one row
        {{1350, 650}, 14},        // a wall at half size: a short last strip
        {{stripWide + 1, 3}, 3},  // a row larger than a strip: a row a strip
    };
    for (const Case& c : cases) {
        PackedPicture::Packer packer(c.size, PictureAlpha::Opaque);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(c.size.w));
        for (int y = 0; y < c.size.h; ++y) {
            for (int x = 0; x < c.size.w; ++x) row[static_cast<std::size_t>(x)] = PixelAt(x, y);
            packer.AddRow(row.data());
        }
        packer.AddRow(row.data());  // one too many: ignored
        const auto picture = packer.Finish();
        ASSERT_NE(picture, nullptr) << c.size.w << "x" << c.size.h;
        EXPECT_EQ(picture->Size().w, c.size.w);
        EXPECT_EQ(picture->Size().h, c.size.h);
        EXPECT_EQ(picture->Strips(), c.strips) << c.size.w << "x" << c.size.h;
        int y = 0;
        std::vector<std::uint32_t> strip(static_cast<std::size_t>(picture->StripRows()) *
                                         static_cast<std::size_t>(c.size.w));
        for (int i = 0; i < picture->Strips(); ++i) {
            ASSERT_TRUE(picture->Unpack(i, strip.data()));
            for (int r = 0; r < picture->RowsOf(i); ++r, ++y) {
                for (int x = 0; x < c.size.w; ++x) {
                    ASSERT_EQ(strip[static_cast<std::size_t>(r * c.size.w + x)], PixelAt(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(y, c.size.h);
        EXPECT_FALSE(picture->Unpack(picture->Strips(), strip.data()));
        EXPECT_FALSE(picture->Unpack(-1, strip.data()));
    }
}

TEST(PackedPictureTest, FlatArtPacksSmallAndAnUnfinishedPictureIsNone) {
    const PixelSize size{1350, 650};
    PackedPicture::Packer packer(size, PictureAlpha::Blended);
    PackedPicture::Packer unfinished(size, PictureAlpha::Blended);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(size.w));
    for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) row[static_cast<std::size_t>(x)] = PixelAt(x, y);
        packer.AddRow(row.data());
        if (y + 1 < size.h) unfinished.AddRow(row.data());
    }
    EXPECT_EQ(unfinished.Finish(), nullptr);
    const auto picture = packer.Finish();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Alpha(), PictureAlpha::Blended);
    const std::size_t raw = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4;
    EXPECT_LT(picture->Bytes(), raw / 10);
}

}  // namespace
}  // namespace kagi
