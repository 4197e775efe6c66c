/*
 * Checks how text is split into lines, using a font in which every character is 10 px wide so that
 * wrap widths can be counted in characters. Tables of short texts state the expected breaks with
 * '|' between the lines, and one helper runs Break on each and compares the drawn parts. Two tests
 * look at the byte, character and draw offsets around trailing spaces and line feeds. The last one
 * feeds random texts, with broken UTF-8 among them, and checks that the lines cover the text
 * without gap or overlap and stay within the width.
 */
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/FakeFontMetrics.h"
#include "engine/text/Utf8.h"

namespace kagi {
namespace {

using test::FakeFontMetrics;

// The drawn part of each line, joined by '|'.
std::string Drawn(const std::string& text, const std::vector<TextLine>& lines) {
    // Offsets are in bytes, and drawEnd leaves out trailing spaces and the line feed. The bar
    // stands only between lines, so "a|" is "a" followed by an empty line and "||" is three empty
    // lines. No lines at all and one empty line both give an empty text.
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '|';
        out += text.substr(lines[i].byteBegin, lines[i].drawEnd - lines[i].byteBegin);
    }
    return out;
}

struct BreakCase {
    const char* name;
    std::string text;
    int wrapChars;  // wrap width in characters of the fake font; 0 = no wrapping
    std::string expected;
};

void ExpectBreaks(const std::vector<BreakCase>& cases) {
    const FakeFontMetrics metrics;
    // The same vector is passed for every case, so Break has to replace what the last call left in
    // it.
    std::vector<TextLine> lines;
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A width of 3 characters becomes 30 px, and 0 stays 0, which turns wrapping off.
        LineBreaker::Break(c.text, metrics, static_cast<float>(c.wrapChars) * FakeFontMetrics::ADVANCE, lines);
        EXPECT_EQ(Drawn(c.text, lines), c.expected);
    }
}

TEST(LineBreakerTest, BreaksByTheRules) {
    // For example, "あいう。" at 3 characters would put 。 at the start of the second line, so う moves
    // down with it: "あい|う。". When no allowed break exists, as in "「「「" at 2, the line is cut at
    // the width instead of running over. Among malformed bytes, E3 81 counts as one character and
    // each FF as one, so two characters fill the first line.
    const std::vector<BreakCase> cases = {
        {"no break before 。", "あいう。", 3, "あい|う。"},
        {"no break before 、", "あいう、え", 3, "あい|う、え"},
        {"no break before small tsu", "あいうっ", 3, "あい|うっ"},
        {"no break before small katakana", "アイウァ", 3, "アイ|ウァ"},
        {"no break before ㇰ", "アイㇰ", 2, "ア|イㇰ"},
        {"no break before ー", "あいー", 2, "あ|いー"},
        {"no break before wave dash", "あい〜", 2, "あ|い〜"},
        {"no break before 々", "あ時々", 2, "あ|時々"},
        {"no break before closing bracket", "あい」", 2, "あ|い」"},
        {"no break after 「", "あ「いう", 2, "あ|「い|う"},
        {"bracketed word moves whole", "あ「い」う", 3, "あ|「い」|う"},
        {"ascii punctuation after kana", "あい!", 2, "あ|い!"},
        {"plain kana fill", "あいうえお", 2, "あい|うえ|お"},
        {"exact fit", "あいう", 3, "あいう"},
        {"latin words break at spaces", "hello world", 7, "hello|world"},
        {"word moves to next line", "ab cdef", 5, "ab|cdef"},
        {"several spaces hang", "ab   cd", 3, "ab|cd"},
        {"word wider than line", "abcdefgh", 3, "abc|def|gh"},
        {"long word after short one", "ab cdefgh", 3, "ab|cde|fgh"},
        {"latin after kana", "あいabc", 4, "あい|abc"},
        {"digits with point stay whole", "値は3.14", 5, "値は|3.14"},
        {"only forbidden breaks", "「「「", 2, "「「|「"},
        {"explicit line feed", "あい\nう", 0, "あい|う"},
        {"line feed with wrapping", "あいう\nえ", 2, "あい|う|え"},
        {"trailing line feed", "a\n", 0, "a|"},
        {"only line feeds", "\n\n", 0, "||"},
        {"no wrapping", "あいうえおかきくけこ", 0, "あいうえおかきくけこ"},
        {"leading spaces kept", "  ab", 0, "  ab"},
        {"malformed bytes are characters", "\xE3\x81\xFF\xFF", 2, "\xE3\x81\xFF|\xFF"},
        {"empty text", "", 3, ""},
    };
    ExpectBreaks(cases);
}

TEST(LineBreakerTest, KeepsTheLessCommonMarksOffTheWrongEndOfALine) {
    // Each mark lands where a plain break would put it at a line's start
    // (or end), so the line breaks one character earlier instead.
    const std::vector<std::string> neverFirst = {"｣",  "､",  "･", "〛", "〞", "｠", "‼", "⁇", "⁉", "゠", "〻",
                                                 "゛", "゜", "‐", "–",  "％", "℃",  "′", "″", "ｧ", "ｯ",  "ｰ"};
    std::vector<BreakCase> cases;
    for (const std::string& mark : neverFirst) {
        // At width 2 the plain break would fall after あい and leave the mark first on the next
        // line. い has to go with it, although that makes the first line shorter.
        cases.push_back({"never starts a line", "あい" + mark, 2, "あ|い" + mark});
    }
    for (const char* mark : {"｢", "〚", "｟"}) {
        // A plain break at width 2 would leave the opening mark at the end of the first line, so
        // it moves down to join い, and that line is then full.
        cases.push_back(
            {"never ends a line", std::string("あ") + mark + "いう", 2, std::string("あ|") + mark + "い|う"});
    }
    // Three characters would take in the first dash and split the pair, so both dashes move to the
    // next line.
    cases.push_back({"—— stays whole", "あい——う", 3, "あい|——う"});
    cases.push_back({"―― stays whole", "あい――う", 3, "あい|――う"});
    cases.push_back({"a lone dash breaks as before", "あい—う", 2, "あい|—う"});
    // Keeping dashes together gives way when the run is wider than the line: four dashes at width
    // 2 are cut into two and two.
    cases.push_back({"a long run of dashes still wraps", "————", 2, "——|——"});
    ExpectBreaks(cases);
}

TEST(LineBreakerTest, TrailingSpacesBelongToTheLineButNotItsWidth) {
    const std::string text = "ab  cd ";
    const FakeFontMetrics metrics;
    std::vector<TextLine> lines;
    LineBreaker::Break(text, metrics, 3 * FakeFontMetrics::ADVANCE, lines);
    // An ASSERT, because the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    // The first line owns four characters, 40 px in all, although the limit is 30 px. The two
    // spaces belong to it but hang past the edge, so its width is only the 20 px of "ab".
    EXPECT_EQ(lines[0].byteEnd, 4u);  // "ab  "
    EXPECT_EQ(lines[0].charEnd, 4u);
    EXPECT_EQ(lines[0].drawEnd, 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 20.0f);
    EXPECT_EQ(lines[1].byteBegin, 4u);
    EXPECT_EQ(lines[1].drawEnd, 6u);
    EXPECT_FLOAT_EQ(lines[1].width, 20.0f);
}

TEST(LineBreakerTest, LineFeedEndsItsLine) {
    const std::string text = "あ\nい";
    const FakeFontMetrics metrics;
    std::vector<TextLine> lines;
    LineBreaker::Break(text, metrics, 0.0f, lines);
    ASSERT_EQ(lines.size(), 2u);
    // The line feed counts as the last character of the line it ends. With あ taking three bytes,
    // the line is bytes 0 to 4 and its drawn part stops at 3, before the line feed.
    EXPECT_EQ(lines[0].charEnd, 2u);
    EXPECT_EQ(lines[0].byteEnd, 4u);
    EXPECT_EQ(lines[0].drawEnd, 3u);
    EXPECT_EQ(lines[1].charBegin, 2u);
}

// Random texts of awkward pieces: lines must cover the text exactly and fit
// the width (every single character fits it with this font).
TEST(LineBreakerTest, LinesPartitionAnyTextAndFit) {
    const std::vector<std::string> pieces = {"あ", "。", "「", "」", "ー",   "っ",   " ",    "a",  "Z",
                                             "1",  ".",  "(",  "\n", "\xE3", "\x81", "\xFF", "漢", "、"};
    // A fixed seed with plain modulo gives the same texts on every run and platform, so a failure
    // can be repeated.
    std::mt19937 random(1234);
    const FakeFontMetrics metrics;
    std::vector<TextLine> lines;
    for (int round = 0; round < 500; ++round) {
        std::string text;
        // Lengths run from 0 to 39 pieces, so the empty text, which must give no lines, is covered
        // too.
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        // From 1 to 6: never 0, which would turn wrapping off, and never too narrow for a single
        // character.
        const int wrapChars = 1 + static_cast<int>(random() % 6);
        LineBreaker::Break(text, metrics, static_cast<float>(wrapChars) * FakeFontMetrics::ADVANCE, lines);
        SCOPED_TRACE(text + " / " + std::to_string(wrapChars));
        ASSERT_EQ(lines.empty(), text.empty());
        std::size_t byte = 0;
        std::size_t index = 0;
        for (const TextLine& line : lines) {
            // Each line has to begin where the last one ended, in bytes and in characters alike.
            // With the two checks after the loop this proves that no part of the text is skipped
            // or used twice.
            ASSERT_EQ(line.byteBegin, byte);
            ASSERT_EQ(line.charBegin, index);
            ASSERT_LE(line.drawEnd, line.byteEnd);
            ASSERT_GE(line.drawEnd, line.byteBegin);
            // Counting the line's bytes on their own must give the same number of characters. A
            // line cut in the middle of a character would change the count.
            ASSERT_EQ(line.charEnd - line.charBegin,
                      Utf8::Count(std::string_view(text).substr(line.byteBegin, line.byteEnd - line.byteBegin)));
            ASSERT_LE(line.width, static_cast<float>(wrapChars) * FakeFontMetrics::ADVANCE);
            byte = line.byteEnd;
            index = line.charEnd;
        }
        ASSERT_EQ(byte, text.size());
        ASSERT_EQ(index, Utf8::Count(text));
    }
}

}  // namespace
}  // namespace kagi
