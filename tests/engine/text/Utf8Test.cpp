/*
 * Pins down how UTF-8 bytes are split into characters and how code points are written back as
 * bytes. Each decoded character is checked by code point, byte size and offset, and the sizes must
 * add up to the next offset, so that the characters tile the input without a gap. Malformed bytes
 * decode to a replacement and the walk goes on, and counting, cutting and advancing must follow
 * that same split.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kagi {
namespace {

// Decoding alone cannot tell a written U+FFFD from broken bytes, since both give this value; the
// well-formed length does, with 3 for the first and 0 for the second.
constexpr char32_t BAD = Utf8::REPLACEMENT;

// The two vectors run in parallel: entry i of each describes the i-th decoded character.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> codePoints;
    std::vector<std::size_t> sizes;
};

TEST(Utf8Test, WellFormedLengthTellsAWrittenReplacementFromAMalformedSequence) {
    EXPECT_EQ(Utf8::WellFormedLength("a", 0), 1u);
    EXPECT_EQ(Utf8::WellFormedLength("\xE3\x81\x82", 0), 3u);
    EXPECT_EQ(Utf8::WellFormedLength("\xEF\xBF\xBD", 0), 3u) << "U+FFFD written out";
    EXPECT_EQ(Utf8::WellFormedLength("\xF0\x9F\x98\x80", 0), 4u);
    EXPECT_EQ(Utf8::WellFormedLength("\xE3\x81", 0), 0u) << "truncated";
    EXPECT_EQ(Utf8::WellFormedLength("\xED\xA0\x80", 0), 0u) << "surrogate";
    EXPECT_EQ(Utf8::WellFormedLength("\xC0\xAF", 0), 0u) << "overlong";
    EXPECT_EQ(Utf8::WellFormedLength("a", 1), 0u) << "past the end";
}

TEST(Utf8Test, DecodesValidAndMalformedSequences) {
    // A sequence that is valid so far but cut short becomes one replacement: E3 81 gives a single
    // one of size 2. Bytes that cannot belong together become one each: after ED the byte A0 is
    // not allowed, so ED A0 80 gives three of size 1. Some literals are split before the letter a
    // because a hex escape swallows every hex digit that follows it.
    const std::vector<DecodeCase> cases = {
        {"ascii", "aZ", {U'a', U'Z'}, {1, 1}},
        {"two three four bytes",
         "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80",
         {U'\u00E9', U'\u3042', U'\U0001F600'},
         {2, 3, 4}},
        {"lone continuation",
         "\x80"
         "a",
         {BAD, U'a'},
         {1, 1}},
        {"truncated at end", "a\xE3\x81", {U'a', BAD}, {1, 2}},
        {"cut by next char",
         "\xE3\x81"
         "a",
         {BAD, U'a'},
         {2, 1}},
        {"overlong", "\xC0\xAF", {BAD, BAD}, {1, 1}},
        {"overlong three bytes", "\xE0\x80\xAF", {BAD, BAD, BAD}, {1, 1, 1}},
        {"surrogate", "\xED\xA0\x80", {BAD, BAD, BAD}, {1, 1, 1}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}, {1, 1, 1, 1}},
        {"invalid lead", "\xFF\xFE", {BAD, BAD}, {1, 1}},
        {"nul kept", std::string("a\0b", 3), {U'a', U'\0', U'b'}, {1, 1, 1}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Utf8Char> chars = Utf8::DecodeAll(c.bytes);
        ASSERT_EQ(chars.size(), c.codePoints.size());
        std::size_t offset = 0;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            EXPECT_EQ(chars[i].codePoint, c.codePoints[i]) << "at " << i;
            EXPECT_EQ(chars[i].size, c.sizes[i]) << "at " << i;
            EXPECT_EQ(chars[i].offset, offset) << "at " << i;
            offset += chars[i].size;
        }
        EXPECT_EQ(Utf8::Count(c.bytes), c.codePoints.size());
    }
}

TEST(Utf8Test, NeverReadsPastTheView) {
    const std::string storage = "\xE3\x81\x82";  // あ, but the view stops after two bytes
    // The missing third byte lies right behind the view, so a decoder that ignored the view's
    // length would return a whole character of size 3.
    const std::string_view cut(storage.data(), 2);
    const Utf8Char c = Utf8::Decode(cut, 0);
    EXPECT_EQ(c.codePoint, BAD);
    EXPECT_EQ(c.size, 2u);

    // Past the end the size is 0 and the offset is pulled back from 5 to 2, the view's length.
    const Utf8Char end = Utf8::Decode(cut, 5);
    EXPECT_EQ(end.size, 0u);
    EXPECT_EQ(end.offset, cut.size());
}

TEST(Utf8Test, EncodeRoundTripsAndReplacesUnencodable) {
    // The values sit on the edges of the encoded lengths: U+07FF is the last with two bytes,
    // U+0800 the first with three, U+10000 the first with four.
    for (char32_t cp :
         {U'\0', U'A', U'\u00E9', U'\u07FF', U'\u0800', U'\u3042', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        const std::vector<Utf8Char> chars = Utf8::DecodeAll(Utf8::Encode(cp));
        ASSERT_EQ(chars.size(), 1u) << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(chars[0].codePoint, cp);
    }
    // A surrogate and the first value above U+10FFFF have no encoding.
    EXPECT_EQ(Utf8::Encode(0xD800), Utf8::Encode(BAD));
    EXPECT_EQ(Utf8::Encode(0x110000), Utf8::Encode(BAD));
}

TEST(Utf8Test, PrefixCountsCharactersNotBytes) {
    // Nine bytes but five characters: 1 + 3 + 1 + 1 + 3, the stray FF counting as one.
    const std::string text = "aあ\n\xFFい";
    EXPECT_EQ(Utf8::Count(text), 5u);
    EXPECT_EQ(Utf8::Prefix(text, 0), "");
    EXPECT_EQ(Utf8::Prefix(text, 2), "aあ");
    EXPECT_EQ(Utf8::Prefix(text, 4), "aあ\n\xFF");
    EXPECT_EQ(Utf8::Prefix(text, 99), text);
    // Offsets are in bytes and the step is in characters: one character on from byte 1 skips three
    // bytes and lands on 4.
    EXPECT_EQ(Utf8::Advance(text, 1, 1), 4u);
}

}  // namespace
}  // namespace kagi
