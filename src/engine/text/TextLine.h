#pragma once
// One laid-out line of a text. The character and byte ranges of consecutive
// lines join without gap or overlap and together cover the whole source
// text: a line owns the spaces it ends with and the line feed that ends it.
// Neither of those is drawn nor counted in the width.

#include <cstddef>

namespace kagi {

struct TextLine {
    std::size_t byteBegin = 0;  ///< first source byte of the line
    std::size_t byteEnd = 0;    ///< one past its last byte, line feed included
    std::size_t drawEnd = 0;    ///< one past the last byte to draw (no trailing spaces, no line feed)
    std::size_t charBegin = 0;  ///< index of its first character (code point) in the source
    std::size_t charEnd = 0;    ///< one past the index of its last character
    float width = 0.0f;         ///< pixels, from byteBegin to drawEnd
    float x = 0.0f;             ///< pixels from the box's left edge to the line's left edge
    float y = 0.0f;             ///< pixels from the box's top edge to the line's top edge
};

}  // namespace kagi
