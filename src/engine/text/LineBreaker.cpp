/*
 * Splits UTF-8 text into lines that fit a wrap width, in one pass. Break decodes a character at a
 * time and hands it to a Filler, which adds its advance to the current line and appends a TextLine
 * when a line feed or an overflow ends that line; Finish appends the last one. CanBreakBetween
 * decides from the character tables where a line may end, keeping Latin words whole and Japanese
 * closing marks off the start of a line. The Filler remembers the latest allowed break, so a wrap
 * carries over what followed it without measuring it again.
 */
#include "engine/text/LineBreaker.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/text/Utf8.h"

namespace kagi {
namespace {

// Sorted so that membership is a binary search.
constexpr std::array<char32_t, 72> NO_BREAK_BEFORE = {
    U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',      U'}',
    U'\u2010',                                                                               // ‐ hyphen
    U'\u2013',                                                                               // – en dash
    U'\u2019',                                                                               // ’
    U'\u201D',                                                                               // ”
    U'\u2025',                                                                               // ‥
    U'\u2026',                                                                               // …
    U'\u2032', U'\u2033',                                                                    // ′ ″
    U'\u203C',                                                                               // ‼
    U'\u2047', U'\u2049',                                                                    // ⁇ ⁉
    U'\u2103',                                                                               // ℃
    U'\u3001', U'\u3002',                                                                    // 、。
    U'\u3005',                                                                               // 々
    U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\u3019',  // 〉》」』】〕〗〙
    U'\u301B',                                                                               // 〛
    U'\u301C',                                                                               // 〜
    U'\u301E', U'\u301F',                                                                    // 〞〟
    U'\u303B',                                                                               // 〻
    U'\u309B', U'\u309C',                                                                    // ゛゜
    U'\u309D', U'\u309E',                                                                    // ゝゞ
    U'\u30A0',                                                                               // ゠
    U'\u30FB',                                                                               // ・
    U'\u30FC',                                                                               // ー
    U'\u30FD', U'\u30FE',                                                                    // ヽヾ
    U'\uFF01',                                                                               // ！
    U'\uFF05',                                                                               // ％
    U'\uFF09',                                                                               // ）
    U'\uFF0C', U'\uFF0E',                                                                    // ，．
    U'\uFF1A', U'\uFF1B',                                                                    // ：；
    U'\uFF1F',                                                                               // ？
    U'\uFF3D',                                                                               // ］
    U'\uFF5D',                                                                               // ｝
    U'\uFF5E',                                                                               // ～
    U'\uFF60',                                                                               // ｠
    U'\uFF61',                        // ｡ (half-width, as the five below)
    U'\uFF63', U'\uFF64', U'\uFF65',  // ｣ ､ ･
    U'\uFF67', U'\uFF68', U'\uFF69', U'\uFF6A', U'\uFF6B', U'\uFF6C', U'\uFF6D', U'\uFF6E', U'\uFF6F',  // ｧ-ｯ
    U'\uFF70',                                                                                          // ｰ
};

// Small kana belong to the sound before them, so IsNoBreakBefore keeps them off the start of a
// line too. The half-width ones stand in NO_BREAK_BEFORE.
constexpr std::array<char32_t, 24> SMALL_KANA = {
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063',
    U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u3095', U'\u3096',  // ぁぃぅぇぉっゃゅょゎゕゖ
    U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3',
    U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6',  // ァィゥェォッャュョヮヵヶ
};

constexpr std::array<char32_t, 20> NO_BREAK_AFTER = {
    U'(',      U'[',      U'{',
    U'\u2018',                                                                               // ‘
    U'\u201C',                                                                               // “
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018',  // 〈《「『【〔〖〘
    U'\u301A',                                                                               // 〚
    U'\u301D',                                                                               // 〝
    U'\uFF08',                                                                               // （
    U'\uFF3B',                                                                               // ［
    U'\uFF5B',                                                                               // ｛
    U'\uFF5F',                                                                               // ｟
    U'\uFF62',                                                                               // ｢ (half-width)
};

// Dashes written doubled (——, ――) read as one mark: never split between two.
constexpr std::array<char32_t, 2> DOUBLED_DASHES = {U'\u2014', U'\u2015'};  // — ―

// An entry added out of order stops the build here; the binary search in Contains would otherwise
// miss characters without a sign.
static_assert(std::is_sorted(NO_BREAK_BEFORE.begin(), NO_BREAK_BEFORE.end()));
static_assert(std::is_sorted(SMALL_KANA.begin(), SMALL_KANA.end()));
static_assert(std::is_sorted(NO_BREAK_AFTER.begin(), NO_BREAK_AFTER.end()));
static_assert(std::is_sorted(DOUBLED_DASHES.begin(), DOUBLED_DASHES.end()));

template <std::size_t N>
bool Contains(const std::array<char32_t, N>& set, char32_t c) {
    return std::binary_search(set.begin(), set.end(), c);
}

// Absorbs float rounding in sums of advances, so a line that fits exactly
// is not broken.
constexpr float WIDTH_TOLERANCE = 0.001f;  // pixels

// The same place counted two ways, since a TextLine reports both its bytes and its characters; the
// two drift apart after the first multi-byte character.
struct Position {
    std::size_t byte = 0;
    std::size_t index = 0;  // character index
};

// Widths of a stretch of a line: `content` up to its last non-space
// character, `spaces` after that.
struct Extent {
    float content = 0.0f;
    float spaces = 0.0f;
    std::size_t contentEnd = 0;  // byte after the last non-space character

    // Spaces wait in `spaces` until a later character proves them to be inside the line. With
    // advances of 10, "a b" goes from content 10 to spaces 10 to content 30, while "a " stays at
    // content 10, so trailing spaces never widen a line.
    void Add(const Utf8Char& c, float advance) {
        if (LineBreaker::IsSpace(c.codePoint)) {
            spaces += advance;
            return;
        }
        content += spaces + advance;
        spaces = 0.0f;
        contentEnd = c.offset + c.size;
    }
};

// Greedy filling: characters are added to the current line until one would
// overflow it; the line then ends at the last allowed break, or right before
// the overflowing character if the line has no allowed break.
class Filler {
public:
    Filler(const FontMetrics& metrics, float wrapWidth, std::vector<TextLine>& lines)
        : metrics_(metrics), wrapWidth_(wrapWidth), lines_(lines) {}

    // Takes the characters in text order. The break before `c` is marked and the overflow settled
    // before `c` is measured into the line, so both see the line as it stood without it.
    void Add(const Utf8Char& c) {
        const Position at{c.offset, index_++};
        if (c.codePoint == U'\n') {
            // The line feed belongs to the line it ends but is not added to its extent, so it lies
            // inside byteEnd and outside drawEnd.
            EndLine(at.byte + c.size, at.index + 1, line_);
            StartLine({at.byte + c.size, at.index + 1});
            return;
        }
        // At the first character of a line `previous_` belongs to the line before, and a break
        // there would leave an empty line.
        if (at.index > start_.index && LineBreaker::CanBreakBetween(previous_, c.codePoint)) {
            MarkBreak(at);
        }
        const float advance = metrics_.Advance(c.codePoint);
        // With advances of 10 and a wrap width of 35, the "c" of "ab cd" would reach 40: the line
        // ends at the break before "c" with width 20, and "c" opens the next.
        if (Overflows(c, at, advance) && hasBreak_ && breakAt_.index > start_.index) WrapAtBreak();
        // Tested again because the carried part may still be too wide with `c`, or there was no
        // break at all: "abcd" at width 30 is cut before "d".
        if (Overflows(c, at, advance)) {
            EndLine(at.byte, at.index, line_);
            StartLine(at);
        }
        line_.Add(c, advance);
        if (hasBreak_) sinceBreak_.Add(c, advance);
        previous_ = c.codePoint;
    }

    // Must be called once after the last character. Text that ends in a line feed gets an empty
    // last line here.
    void Finish(std::size_t textSize) { EndLine(textSize, index_, line_); }

private:
    bool Overflows(const Utf8Char& c, const Position& at, float advance) const {
        // A width of 0 or less turns wrapping off. Spaces may hang past the edge, and the first
        // character of a line is accepted however wide it is, so that every line takes at least
        // one.
        if (wrapWidth_ <= 0.0f || LineBreaker::IsSpace(c.codePoint) || at.index == start_.index) return false;
        return line_.content + line_.spaces + advance > wrapWidth_ + WIDTH_TOLERANCE;
    }

    // Replaces any earlier break, so a wrap fills the line as far as allowed. The line is copied
    // as it stands because it goes on growing past the break.
    void MarkBreak(const Position& at) {
        hasBreak_ = true;
        breakAt_ = at;
        beforeBreak_ = line_;
        sinceBreak_ = Extent{0.0f, 0.0f, at.byte};
    }

    // The carried part needs no break of its own: a later allowed one would have become
    // `breakAt_`.
    void WrapAtBreak() {
        EndLine(breakAt_.byte, breakAt_.index, beforeBreak_);
        const Extent carried = sinceBreak_;
        StartLine(breakAt_);
        line_ = carried;
    }

    void StartLine(const Position& at) {
        start_ = at;
        line_ = Extent{0.0f, 0.0f, at.byte};
        hasBreak_ = false;
    }

    // Reads `start_`, so it has to run before StartLine moves it. Each line begins where the one
    // before ended, so together the lines cover the text without gaps; only the drawn end and the
    // width leave out trailing spaces.
    void EndLine(std::size_t byteEnd, std::size_t indexEnd, const Extent& extent) {
        TextLine line;
        line.byteBegin = start_.byte;
        line.byteEnd = byteEnd;
        line.drawEnd = extent.contentEnd;
        line.charBegin = start_.index;
        line.charEnd = indexEnd;
        line.width = extent.content;
        lines_.push_back(line);
    }

    const FontMetrics& metrics_;
    float wrapWidth_;
    std::vector<TextLine>& lines_;
    // Counts through the whole text, line feeds included, and is not reset at a new line.
    std::size_t index_ = 0;
    char32_t previous_ = 0;
    Position start_;
    Extent line_;
    // While this is false the three members below may hold values of an earlier line and must not
    // be read.
    bool hasBreak_ = false;
    Position breakAt_;
    Extent beforeBreak_;  // the line up to the break
    Extent sinceBreak_;   // from the break to the current character
};

}  // namespace

// Replaces what `lines` held. Empty text gives no line at all, whereas a lone line feed gives two.
// The loop moves on by the decoded size, so it relies on Decode reporting at least one byte.
void LineBreaker::Break(std::string_view text, const FontMetrics& metrics, float wrapWidth,
                        std::vector<TextLine>& lines) {
    lines.clear();
    if (text.empty()) return;
    Filler filler(metrics, wrapWidth, lines);
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = Utf8::Decode(text, at);
        filler.Add(c);
        at += c.size;
    }
    filler.Finish(text.size());
}

// Tests run from strongest to weakest: a line feed always parts, then the tables forbid, then
// equal dashes hold together, and only two word characters in a row still forbid. A break is thus
// allowed between two kanji, or between a Latin letter and a kanji.
bool LineBreaker::CanBreakBetween(char32_t before, char32_t after) {
    if (before == U'\n' || after == U'\n') return true;
    // No break before a space keeps spaces at the end of the line they follow; the break comes
    // after the last of them.
    if (IsSpace(after) || IsNoBreakBefore(after) || IsNoBreakAfter(before)) return false;
    if (before == after && Contains(DOUBLED_DASHES, before)) return false;
    return !(IsWordCharacter(before) && IsWordCharacter(after));
}

bool LineBreaker::IsNoBreakBefore(char32_t c) {
    if (c >= U'\u31F0' && c <= U'\u31FF') return true;  // ㇰ-ㇿ small katakana extension
    return Contains(NO_BREAK_BEFORE, c) || Contains(SMALL_KANA, c);
}

bool LineBreaker::IsNoBreakAfter(char32_t c) { return Contains(NO_BREAK_AFTER, c); }

// Covers ASCII punctuation as well as letters and digits, so "a-b" is not split at its hyphen. The
// second range takes in accented Latin letters, which keeps "café" whole.
bool LineBreaker::IsWordCharacter(char32_t c) {
    if (c > U' ' && c < 0x7F) return true;
    // These two signs lie inside the letter range below and would otherwise glue their neighbours
    // together.
    if (c == U'\u00D7' || c == U'\u00F7') return false;  // × ÷
    return c >= U'\u00C0' && c <= U'\u024F';
}

// Only U+0020 may hang past the edge; the ideographic space U+3000 counts towards the width like a
// kanji.
bool LineBreaker::IsSpace(char32_t c) { return c == U' '; }

}  // namespace kagi
