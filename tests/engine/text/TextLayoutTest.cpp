/*
 * Checks where TextLayout places lines in a box and what it shows when only the first k characters
 * are visible. The alignment tests compare coordinates worked out by hand from the 10 by 20 px
 * font. The prefix tests compare each part from VisibleLines with the line of the full layout that
 * it names, because a character must appear where it will stay once the whole text is shown.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FakeFontMetrics.h"
#include "engine/text/Utf8.h"

namespace kagi {
namespace {

using test::FakeFontMetrics;

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float x0, x1;  // lines of width 30 and 10
    float y0, y1;
};

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    // Box 100 x 100, two lines 20 high, tops 30 apart: the block is 50 high.
    const std::vector<AlignCase> cases = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0, 0, 30},
        {HorizontalAlign::Center, VerticalAlign::Middle, 35, 45, 25, 55},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 70, 90, 50, 80},
    };
    const FakeFontMetrics metrics;
    for (const AlignCase& c : cases) {
        TextLayoutOptions options;
        options.boxWidth = 100;
        options.boxHeight = 100;
        options.horizontal = c.horizontal;
        options.vertical = c.vertical;
        // The tops are 20 * 1.5 = 30 apart. No extra spacing follows the last line, so the height
        // is 30 + 20 = 50 and not 60.
        options.lineSpacing = 1.5f;
        const TextLayout layout("あいう\nえ", metrics, options);
        ASSERT_EQ(layout.Lines().size(), 2u);
        EXPECT_FLOAT_EQ(layout.Height(), 50);
        // The width of the layout is that of its widest line.
        EXPECT_FLOAT_EQ(layout.Width(), 30);
        // Each line is placed by its own width, but the block moves vertically as one. Centred, x
        // is (100 - 30) / 2 = 35 and (100 - 10) / 2 = 45, while y starts at (100 - 50) / 2 = 25
        // and the second line follows 30 lower.
        EXPECT_FLOAT_EQ(layout.Lines()[0].x, c.x0);
        EXPECT_FLOAT_EQ(layout.Lines()[1].x, c.x1);
        EXPECT_FLOAT_EQ(layout.Lines()[0].y, c.y0);
        EXPECT_FLOAT_EQ(layout.Lines()[1].y, c.y1);
    }
}

TEST(TextLayoutTest, WrappedLineIsAlignedWithoutItsTrailingSpace) {
    TextLayoutOptions options;
    options.wrapWidth = 50;
    options.boxWidth = 50;
    options.horizontal = HorizontalAlign::Right;
    const FakeFontMetrics metrics;
    const TextLayout layout("ab cdef", metrics, options);
    ASSERT_EQ(layout.Lines().size(), 2u);
    // "ab" is 20 px wide, so it starts at 50 - 20 = 30; counting the hanging space would put it at
    // 20.
    EXPECT_FLOAT_EQ(layout.Lines()[0].x, 30);
    EXPECT_FLOAT_EQ(layout.Lines()[1].x, 10);
}

TEST(TextLayoutTest, LineWiderThanBoxOverhangsBothSidesWhenCentred) {
    TextLayoutOptions options;
    options.boxWidth = 20;
    options.boxHeight = 10;
    options.horizontal = HorizontalAlign::Center;
    options.vertical = VerticalAlign::Middle;
    const FakeFontMetrics metrics;
    const TextLayout layout("あいうえ", metrics, options);
    // Offsets are not held at zero: (20 - 40) / 2 = -10 across and (10 - 20) / 2 = -5 down.
    EXPECT_FLOAT_EQ(layout.Lines()[0].x, -10);
    EXPECT_FLOAT_EQ(layout.Lines()[0].y, -5);
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    const FakeFontMetrics metrics;
    const TextLayout layout("", metrics, {});
    EXPECT_TRUE(layout.Lines().empty());
    EXPECT_EQ(layout.CharacterCount(), 0u);
    EXPECT_FLOAT_EQ(layout.Height(), 0);
    // Asking for more characters than the text has is allowed.
    EXPECT_TRUE(layout.VisibleLines(5).empty());
}

// Concatenated drawn text of every line (what the full layout draws).
std::string DrawnText(const std::vector<VisibleLine>& visible) {
    std::string out;
    // No separator is added, so the text drawn for a prefix can be compared byte by byte with the
    // start of the full one.
    for (const VisibleLine& line : visible) out += line.text;
    return out;
}

TEST(TextLayoutTest, PrefixStaysOnTheWholeTextLayout) {
    // "ab c" alone would fit on one line of five; in the whole text "cdef"
    // does not, so its "c" must appear on the second line from the start.
    TextLayoutOptions options;
    options.wrapWidth = 50;
    options.boxWidth = 60;
    options.horizontal = HorizontalAlign::Center;
    const FakeFontMetrics metrics;
    const TextLayout layout("ab cdef", metrics, options);
    // The four characters are a, b, the space and c. The space hangs on the first line and is not
    // drawn.
    const std::vector<VisibleLine> visible = layout.VisibleLines(4);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0].text, "ab");
    EXPECT_EQ(visible[1].text, "c");
    EXPECT_EQ(visible[1].line, 1u);
    // "cdef" is 40 px wide in a box of 60, so the part starts at 10. Centring the lone "c" by
    // itself would give 25, and the letter would slide as more appeared.
    EXPECT_FLOAT_EQ(visible[1].x, layout.Lines()[1].x);
    EXPECT_FLOAT_EQ(visible[1].y, 20);
}

TEST(TextLayoutTest, EveryPrefixDrawsOnTheLinesOfTheFullLayout) {
    const std::string text = "何かあるが届かない・・・\nなにか「長い物」があればとれそうだ key item  here";
    TextLayoutOptions options;
    options.wrapWidth = 70;
    // Wider than the wrap width, so right alignment moves every line by at least 10 px and a
    // missing offset cannot pass unseen.
    options.boxWidth = 80;
    options.boxHeight = 200;
    options.horizontal = HorizontalAlign::Right;
    options.vertical = VerticalAlign::Middle;
    const FakeFontMetrics metrics;
    const TextLayout layout(text, metrics, options);
    ASSERT_EQ(layout.CharacterCount(), Utf8::Count(text));
    const std::string full = DrawnText(layout.VisibleLines(layout.CharacterCount()));

    std::vector<VisibleLine> visible;
    std::string previous;
    // Starts at 1 because k - 1 is used as a character index and at least one part is expected
    // below.
    for (std::size_t k = 1; k <= layout.CharacterCount(); ++k) {
        SCOPED_TRACE(k);
        layout.VisibleLines(k, visible);
        for (const VisibleLine& part : visible) {
            const TextLine& line = layout.Lines()[part.line];
            EXPECT_FLOAT_EQ(part.x, line.x);
            EXPECT_FLOAT_EQ(part.y, line.y);
            // The parts are views into the text that Text() returns, not copies, so they are valid
            // only as long as that text is.
            EXPECT_EQ(part.text.data(), layout.Text().data() + line.byteBegin);
            // Lines with nothing to draw yet are left out instead of being returned empty.
            EXPECT_FALSE(part.text.empty());
        }
        // A drawn k-th character ends the last part, on its line of the full
        // layout; a line feed or hanging space draws nothing new.
        const std::size_t lineOfK = layout.LineOf(k - 1);
        const std::size_t endOfK = Utf8::Advance(text, 0, k);
        ASSERT_FALSE(visible.empty());
        if (endOfK <= layout.Lines()[lineOfK].drawEnd) {
            EXPECT_EQ(visible.back().line, lineOfK);
            EXPECT_EQ(visible.back().text.data() + visible.back().text.size(), layout.Text().data() + endOfK);
        } else {
            // The last part may sit on an earlier line, since the line of an undrawn character can
            // have nothing to show.
            EXPECT_LE(visible.back().line, lineOfK);
        }
        // What is drawn only grows, and always as the start of the full text.
        const std::string drawn = DrawnText(visible);
        EXPECT_EQ(full.compare(0, drawn.size(), drawn), 0);
        EXPECT_GE(drawn.size(), previous.size());
        previous = drawn;
    }
    // The loop used the overload that fills a vector and full came from the one that returns it,
    // so this also checks that the two agree.
    EXPECT_EQ(previous, full);
}

TEST(TextLayoutTest, LineFeedIsCountedButNotDrawn) {
    const FakeFontMetrics metrics;
    const TextLayout layout("あ\nい", metrics, {});
    EXPECT_EQ(layout.CharacterCount(), 3u);
    // あ and the line feed are both counted, but the second line has nothing visible yet and gets
    // no part.
    ASSERT_EQ(layout.VisibleLines(2).size(), 1u);
    EXPECT_EQ(layout.VisibleLines(2)[0].text, "あ");
    const std::vector<VisibleLine> all = layout.VisibleLines(3);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].text, "い");
    EXPECT_FLOAT_EQ(all[1].y, FakeFontMetrics::LINE_HEIGHT);
    EXPECT_EQ(layout.LineOf(1), 0u);
    EXPECT_EQ(layout.LineOf(2), 1u);
}

TEST(TextLayoutTest, RelayoutReplacesThePreviousText) {
    const FakeFontMetrics metrics;
    TextLayout layout("あい\nう\nえ", metrics, {});
    // Goes from three lines to one, so any line kept from the first text would show in the count.
    layout.Layout("お", metrics, {});
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(layout.Text(), "お");
    EXPECT_EQ(layout.VisibleLines(1)[0].text, "お");
}

}  // namespace
}  // namespace kagi
