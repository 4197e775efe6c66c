// The bands a draw from packed strips is split into: every target row that
// can be seen is drawn by exactly one band, in order, each band from the
// strip that holds its source rows; a draw at one texel per pixel only
// shifts rows, a scaled one lands each source row where a whole draw would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device/StripLayout.h"

namespace kagi {
namespace {

struct Case {
    std::string name;
    StripDraw draw;
};

// Where a whole draw puts the top edge of source row `row`, rounded.
int WholeEdge(const StripDraw& d, int row) {
    const double exact = d.targetTop + static_cast<double>(row - d.sourceTop) * d.targetRows / d.sourceRows;
    return static_cast<int>(std::floor(exact + 0.5));
}

TEST(StripLayoutTest, BandsCoverTheSeenTargetRowsOnceFromTheirOwnStrips) {
    const int big = 1 << 20;
    const std::vector<Case> cases{
        {"whole picture at one texel per pixel", {64, 200, 0, 200, 10, 200, -big, big}},
        {"rows from mid-strip to mid-strip", {64, 200, 70, 100, 0, 100, -big, big}},
        {"a short last strip", {64, 200, 120, 80, 5, 80, -big, big}},
        {"clipped to a few rows", {64, 200, 0, 200, 0, 200, 100, 140}},
        {"clipped to one row at a strip's edge", {64, 200, 0, 200, 0, 200, 63, 64}},
        {"scaled down", {8, 100, 0, 100, 3, 37, -big, big}},
        {"scaled down so far that strips get no row", {8, 100, 0, 100, 0, 5, -big, big}},
        {"scaled up", {8, 10, 0, 10, 0, 95, -big, big}},
        {"scaled and clipped", {24, 1300, 0, 1300, -40, 1267, 0, 760}},
        {"a row a strip", {1, 7, 2, 4, 0, 9, -big, big}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripDraw& d = c.draw;
        std::vector<StripBand> bands;
        PlanStrips(d, bands);
        ASSERT_FALSE(bands.empty());
        const int seenTop = std::max(d.visibleTop, d.targetTop);
        const int seenBottom = std::min(d.visibleBottom, d.targetTop + d.targetRows);
        // Top to bottom, touching: no gap, no overlap, over every row seen.
        EXPECT_LE(bands.front().targetTop, seenTop);
        EXPECT_GE(bands.back().targetTop + bands.back().targetRows, seenBottom);
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const StripBand& b = bands[i];
            EXPECT_GE(b.targetRows, 1);
            EXPECT_GE(b.sourceRows, 1);
            EXPECT_LT(b.targetTop, seenBottom);
            EXPECT_GT(b.targetTop + b.targetRows, seenTop);
            // Within its strip, and landing where a whole draw puts those rows.
            const int stripRows = std::min(d.stripRows, d.height - b.strip * d.stripRows);
            EXPECT_GE(b.sourceTop, 0);
            EXPECT_LE(b.sourceTop + b.sourceRows, stripRows);
            const int row = b.strip * d.stripRows + b.sourceTop;
            EXPECT_GE(row, d.sourceTop);
            EXPECT_EQ(b.targetTop, WholeEdge(d, row));
            EXPECT_EQ(b.targetTop + b.targetRows, WholeEdge(d, row + b.sourceRows));
            if (d.sourceRows == d.targetRows) {
                EXPECT_EQ(b.sourceRows, b.targetRows);
            }
            if (i > 0) {
                EXPECT_EQ(b.targetTop, bands[i - 1].targetTop + bands[i - 1].targetRows);
            }
        }
    }
}

TEST(StripLayoutTest, DrawsNothingWhereNothingIsSeenOrDrawn) {
    const std::vector<Case> cases{
        {"no source rows", {64, 200, 0, 0, 0, 100, 0, 100}},
        {"no target rows", {64, 200, 0, 200, 0, 0, 0, 100}},
        {"source rows below the picture", {64, 200, 200, 50, 0, 50, 0, 100}},
        {"clipped away above", {64, 200, 0, 200, 100, 200, 0, 100}},
        {"clipped away below", {64, 200, 0, 200, -300, 200, 0, 100}},
        {"no picture", {64, 0, 0, 10, 0, 10, 0, 100}},
    };
    for (const Case& c : cases) {
        std::vector<StripBand> bands{{1, 1, 1, 1, 1}};
        PlanStrips(c.draw, bands);
        EXPECT_TRUE(bands.empty()) << c.name;
    }
}

}  // namespace
}  // namespace kagi
