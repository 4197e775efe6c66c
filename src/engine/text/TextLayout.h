#pragma once
// A text laid out once into positioned lines inside a box. Typing a text out
// character by character draws prefixes of the same layout (VisibleLines), so
// a word never starts on one line and jumps to the next as it grows.
//
// Characters are code points of the source as Utf8 decodes them, line feeds
// included: the first N characters of the layout are exactly Utf8::Prefix(text, N).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontMetrics.h"
#include "engine/text/TextLine.h"

namespace kagi {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
    float wrapWidth = 0.0f;  ///< pixels; 0 or less wraps at line feeds only
    float boxWidth = 0.0f;   ///< pixels; lines are aligned within it
    float boxHeight = 0.0f;  ///< pixels; the block of lines is aligned within it
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1.0f;  ///< factor on the font's line height between line tops
};

/// The part of one line to draw for a prefix of the text.
struct VisibleLine {
    std::size_t line = 0;   ///< index into TextLayout::Lines()
    std::string_view text;  ///< bytes to draw, a view into TextLayout::Text(); never empty
    float x = 0.0f;         ///< the line's left edge in the box, pixels
    float y = 0.0f;         ///< the line's top edge in the box, pixels
};

class TextLayout {
public:
    TextLayout() = default;
    /// Lays out `text` (as Layout).
    TextLayout(std::string_view text, const FontMetrics& metrics, const TextLayoutOptions& options);

    /// Lays out `text` anew, reusing this object's storage: breaks it into lines
    /// (LineBreaker), then places each line. A line's x is 0, (box width -
    /// width) / 2 or box width - width for Left, Center, Right (negative when
    /// the line is wider than the box). Line tops are line height x spacing
    /// apart; the block is as high as that for all lines but the last, plus one
    /// line height, and starts at 0, (box height - block) / 2 or box height -
    /// block for Top, Middle, Bottom.
    void Layout(std::string_view text, const FontMetrics& metrics, const TextLayoutOptions& options);

    /// The source text, copied.
    const std::string& Text() const { return text_; }
    /// The lines in order; empty for an empty text.
    const std::vector<TextLine>& Lines() const { return lines_; }
    /// Number of characters in the text.
    std::size_t CharacterCount() const { return characterCount_; }
    /// Width of the widest line, pixels.
    float Width() const { return width_; }
    /// Height of the block of lines, pixels (0 for no line).
    float Height() const { return height_; }

    /// Index of the line holding character `index` (a line owns its trailing
    /// spaces and line feed); the last line for an index past the end.
    /// Asserts that the layout has lines.
    std::size_t LineOf(std::size_t index) const;

    /// What to draw when only the first `characterCount` characters are shown:
    /// for each line with something to draw, the shown part of it at the line's
    /// place in the full layout. Replaces the contents of `out`, reusing its
    /// capacity. A count of CharacterCount() or more shows every line.
    void VisibleLines(std::size_t characterCount, std::vector<VisibleLine>& out) const;
    /// Same, returned by value.
    std::vector<VisibleLine> VisibleLines(std::size_t characterCount) const;

private:
    void Place(const FontMetrics& metrics, const TextLayoutOptions& options);

    std::string text_;
    std::vector<TextLine> lines_;
    std::size_t characterCount_ = 0;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace kagi
