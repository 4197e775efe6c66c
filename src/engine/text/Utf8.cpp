/*
 * Turns bytes into code points and back, keeping no state between calls. Decode does the reading:
 * it classifies the lead byte, then checks and folds in the continuation bytes. Counting,
 * advancing, cutting a prefix and listing characters step by the size it returns, so they agree on
 * boundaries even in malformed text. Before the end of the text that size is at least 1, which is
 * what lets their loops finish.
 */
#include "engine/text/Utf8.h"

namespace kagi {
namespace {

// Shape of a sequence announced by its lead byte: how many continuation
// bytes follow, the payload bits of the lead, and the allowed range of the
// first continuation byte (narrowed to exclude overlong forms, surrogates and
// values above U+10FFFF).
struct LeadByte {
    std::size_t continuation = 0;
    char32_t bits = 0;
    unsigned char firstLow = 0x80;
    unsigned char firstHigh = 0xBF;
};

// False for ASCII, stray continuation bytes (80 to BF), C0 and C1, which could only start overlong
// forms, and F5 to FF, which lie past U+10FFFF.
bool ReadLead(unsigned char byte, LeadByte& lead) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        lead = {1, static_cast<char32_t>(byte & 0x1F)};
        return true;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        lead = {2, static_cast<char32_t>(byte & 0x0F)};
        // E0 9F BF would give U+07FF, which fits in two bytes.
        if (byte == 0xE0) lead.firstLow = 0xA0;
        // ED A0 80 would give U+D800, the first surrogate.
        if (byte == 0xED) lead.firstHigh = 0x9F;
        return true;
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        lead = {3, static_cast<char32_t>(byte & 0x07)};
        if (byte == 0xF0) lead.firstLow = 0x90;
        // F4 90 80 80 would give 0x110000, one past the last code point.
        if (byte == 0xF4) lead.firstHigh = 0x8F;
        return true;
    }
    return false;
}

}  // namespace

Utf8Char Utf8::Decode(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return {0, text.size(), 0};
    const auto first = static_cast<unsigned char>(text[offset]);
    if (first < 0x80) return {first, offset, 1};
    LeadByte lead;
    if (!ReadLead(first, lead)) return {REPLACEMENT, offset, 1};

    char32_t value = lead.bits;
    unsigned char low = lead.firstLow;
    unsigned char high = lead.firstHigh;
    for (std::size_t i = 1; i <= lead.continuation; ++i) {
        // The size i covers just the bytes accepted so far, so the byte that broke the sequence is
        // decoded next: E3 81 41 gives U+FFFD of size 2, then "A".
        if (offset + i >= text.size()) return {REPLACEMENT, offset, i};
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (byte < low || byte > high) return {REPLACEMENT, offset, i};
        // Each step appends six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
        value = (value << 6) | (byte & 0x3F);
        // The narrowed range applies to the first continuation byte alone.
        low = 0x80;
        high = 0xBF;
    }
    return {value, offset, lead.continuation + 1};
}

std::size_t Utf8::WellFormedLength(std::string_view text, std::size_t offset) {
    const Utf8Char c = Decode(text, offset);
    if (c.codePoint != REPLACEMENT) return c.size;
    // U+FFFD itself, written out, is well formed.
    return text.substr(offset, 3) == "\xEF\xBF\xBD" ? 3 : 0;
}

std::vector<Utf8Char> Utf8::DecodeAll(std::string_view text) {
    std::vector<Utf8Char> chars;
    // A character takes at least one byte, so this never reallocates.
    chars.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = Decode(text, at);
        chars.push_back(c);
        at += c.size;
    }
    return chars;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Replaced before the length is chosen, so it takes the three-byte branch.
    if (surrogate || codePoint > 0x10FFFF) codePoint = REPLACEMENT;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string out;
    Append(out, codePoint);
    return out;
}

std::size_t Utf8::Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += Decode(text, at).size;
    return count;
}

std::size_t Utf8::Advance(std::string_view text, std::size_t from, std::size_t count) {
    std::size_t at = from;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) at += Decode(text, at).size;
    // Also clamps a `from` past the end.
    return at < text.size() ? at : text.size();
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t count) {
    return text.substr(0, Advance(text, 0, count));
}

}  // namespace kagi
