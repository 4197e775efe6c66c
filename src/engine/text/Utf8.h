#pragma once
// UTF-8 decoding and encoding. Every byte sequence decodes: a malformed or
// truncated sequence becomes one U+FFFD per maximal invalid subpart (the
// replacement practice of the Unicode standard), so the text window, the
// layout and the renderer all count the same characters in the same text.
// Nothing here reads past the end of the given view.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kagi {

/// One decoded character: its code point and where its bytes lie in the text.
struct Utf8Char {
    char32_t codePoint = 0;  ///< U+FFFD for a malformed sequence
    std::size_t offset = 0;  ///< byte offset of its first byte
    std::size_t size = 0;    ///< bytes it takes, 1 to 4; 0 only at the end of the text
};

class Utf8 {
public:
    /// Stands in for every malformed sequence and every unencodable value.
    static constexpr char32_t REPLACEMENT = U'\uFFFD';

    /// Decodes the character starting at byte `offset`. At or past the end of
    /// the text returns code point 0 with size 0 at offset text.size().
    static Utf8Char Decode(std::string_view text, std::size_t offset);

    /// Bytes of the well-formed sequence starting at byte `offset` (1 to 4),
    /// or 0 when the bytes there are malformed, truncated or past the end.
    static std::size_t WellFormedLength(std::string_view text, std::size_t offset);

    /// Every character of the text, in order.
    static std::vector<Utf8Char> DecodeAll(std::string_view text);

    /// Appends the bytes of `codePoint` to `out`; surrogates and values above
    /// U+10FFFF append U+FFFD instead.
    static void Append(std::string& out, char32_t codePoint);

    /// The bytes of one code point (as Append).
    static std::string Encode(char32_t codePoint);

    /// Number of characters, counted as Decode counts them.
    static std::size_t Count(std::string_view text);

    /// Byte offset just after the first `count` characters, starting at byte
    /// `from` (a character boundary); text.size() when fewer remain.
    static std::size_t Advance(std::string_view text, std::size_t from, std::size_t count);

    /// The first `count` characters of the text (all of it when it has fewer).
    static std::string_view Prefix(std::string_view text, std::size_t count);
};

}  // namespace kagi
