/*
 * Copies a text, has LineBreaker cut the copy into lines, and gives each line its place in the
 * box. Place needs the line count and widths, so it runs after the break. Later queries only read
 * the stored lines: LineOf searches their character ranges, and VisibleLines turns a character
 * count into byte views of text_. Those views hold only until the next Layout or the end of the
 * object.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cassert>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace kagi {
namespace {

float AlignedOffset(float room, float size, bool centre, bool far) {
    if (centre) return (room - size) / 2.0f;
    if (far) return room - size;
    return 0.0f;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const FontMetrics& metrics, const TextLayoutOptions& options) {
    Layout(text, metrics, options);
}

void TextLayout::Layout(std::string_view text, const FontMetrics& metrics, const TextLayoutOptions& options) {
    text_.assign(text);
    LineBreaker::Break(text_, metrics, options.wrapWidth, lines_);
    characterCount_ = lines_.empty() ? 0 : lines_.back().charEnd;
    Place(metrics, options);
}

void TextLayout::Place(const FontMetrics& metrics, const TextLayoutOptions& options) {
    width_ = 0.0f;
    height_ = 0.0f;
    // Returning here also keeps size() - 1 below from wrapping around.
    if (lines_.empty()) return;
    const float lineHeight = metrics.LineHeight();
    const float pitch = lineHeight * options.lineSpacing;
    // Three lines of height 20 at spacing 1.5 have a pitch of 30 and a block height of 80; in a
    // box 100 high, Middle puts their tops at 10, 40 and 70.
    height_ = pitch * static_cast<float>(lines_.size() - 1) + lineHeight;
    const float top = AlignedOffset(options.boxHeight, height_, options.vertical == VerticalAlign::Middle,
                                    options.vertical == VerticalAlign::Bottom);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        TextLine& line = lines_[i];
        line.x = AlignedOffset(options.boxWidth, line.width, options.horizontal == HorizontalAlign::Center,
                               options.horizontal == HorizontalAlign::Right);
        line.y = top + pitch * static_cast<float>(i);
        width_ = std::max(width_, line.width);
    }
}

std::size_t TextLayout::LineOf(std::size_t index) const {
    assert(!lines_.empty());
    const auto found = std::upper_bound(lines_.begin(), lines_.end(), index,
                                        [](std::size_t i, const TextLine& line) { return i < line.charEnd; });
    if (found == lines_.end()) return lines_.size() - 1;
    return static_cast<std::size_t>(found - lines_.begin());
}

void TextLayout::VisibleLines(std::size_t characterCount, std::vector<VisibleLine>& out) const {
    out.clear();
    const std::string_view text = text_;
    for (std::size_t i = 0; i < lines_.size() && lines_[i].charBegin < characterCount; ++i) {
        const TextLine& line = lines_[i];
        std::size_t end = line.drawEnd;
        if (characterCount < line.charEnd) {
            // A count that reaches into the trailing spaces would go past drawEnd, hence the
            // minimum.
            end = std::min(end, Utf8::Advance(text, line.byteBegin, characterCount - line.charBegin));
        }
        if (end <= line.byteBegin) continue;
        out.push_back({i, text.substr(line.byteBegin, end - line.byteBegin), line.x, line.y});
    }
}

std::vector<VisibleLine> TextLayout::VisibleLines(std::size_t characterCount) const {
    std::vector<VisibleLine> out;
    VisibleLines(characterCount, out);
    return out;
}

}  // namespace kagi
