/*
 * Checks the conversion between numbers and text in both directions. Reading must accept a whole
 * decimal number or refuse it, and a refusal leaves the target as it was. Writing must give the
 * shortest text that reads back to the same bits, which a run over random bit patterns and powers
 * of two confirms by passing Format's output to Parse.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kagi {
namespace {

TEST(NumberTextTest, ReadsOnlyWholeFiniteDecimalNumbers) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // A nonzero number too small for a double is refused like one too large: 2e-324 is less than
    // half of the smallest subnormal, 4.9e-324, and would round to zero. "0e999999" is accepted
    // because its digits are zero whatever the exponent says.
    const std::vector<Case> cases = {
        {"0", true, 0},           {"-0", true, -0.0},       {"12", true, 12},    {"00012", true, 12},
        {"0.5", true, 0.5},       {".5", true, 0.5},        {"-.5", true, -0.5}, {"1.", true, 1},
        {"1e5", true, 1e5},       {"2.5E-3", true, 2.5e-3}, {"1e+2", true, 100}, {"4.9e-324", true, 4.9e-324},
        {"1e-310", true, 1e-310}, {"0e999999", true, 0},    {"", false, 0},      {"-", false, 0},
        {".", false, 0},          {"-.e1", false, 0},       {"+1", false, 0},    {" 1", false, 0},
        {"1 ", false, 0},         {"1e", false, 0},         {"1e+", false, 0},   {"1.5e3x", false, 0},
        {"1_0", false, 0},        {"0x10", false, 0},       {"nan", false, 0},   {"inf", false, 0},
        {"-inf", false, 0},       {"infinity", false, 0},   {"1e400", false, 0}, {"-1e400", false, 0},
        {"1e-400", false, 0},     {"2e-324", false, 0},     {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A value no case expects, so a refused text that still wrote to the target is noticed.
        double out = -7;
        ASSERT_EQ(NumberText::Parse(c.text, out), c.read);
        if (!c.read) {
            EXPECT_EQ(out, -7) << "a refused text leaves the value alone";
            continue;
        }
        EXPECT_EQ(out, c.value);
        // -0.0 compares equal to 0, so the sign has to be checked separately.
        EXPECT_EQ(std::signbit(out), std::signbit(c.value));
    }
}

TEST(NumberTextTest, FloatsRoundOnceAndRefusePastTheirRange) {
    float out = 0;
    ASSERT_TRUE(NumberText::Parse("0.1", out));
    EXPECT_EQ(out, 0.1f);
    ASSERT_TRUE(NumberText::Parse("3.4e38", out));
    EXPECT_EQ(out, 3.4e38f);
    EXPECT_TRUE(NumberText::Parse("1e-40", out)) << "a subnormal float is in range";
    // The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not. At the other end
    // 1e-46 would round to zero and is refused too.
    EXPECT_FALSE(NumberText::Parse("3.5e38", out));
    EXPECT_FALSE(NumberText::Parse("1e-46", out));
    EXPECT_FALSE(NumberText::Parse("nan", out));
}

TEST(NumberTextTest, ReadsWholeNumbersInTheirTypesRange) {
    int i = 5;
    EXPECT_TRUE(NumberText::Parse("-12", i));
    EXPECT_EQ(i, -12);
    // One more than the largest 32-bit int.
    EXPECT_FALSE(NumberText::Parse("2147483648", i));
    EXPECT_FALSE(NumberText::Parse("1.0", i));
    EXPECT_FALSE(NumberText::Parse("+1", i));
    EXPECT_FALSE(NumberText::Parse("", i));
    // Still the value from the first read: none of the four refusals above changed it.
    EXPECT_EQ(i, -12);
    unsigned long long u = 0;
    EXPECT_TRUE(NumberText::Parse("18446744073709551615", u));
    EXPECT_EQ(u, std::numeric_limits<unsigned long long>::max());
    EXPECT_FALSE(NumberText::Parse("-0", u)) << "no sign on an unsigned count";
    // One more than 2^64 - 1, the largest value, which was accepted above.
    EXPECT_FALSE(NumberText::Parse("18446744073709551616", u));
}

TEST(NumberTextTest, WritesTheShortestTextInTheShorterForm) {
    // The shorter of the plain and the exponent form wins, and the plain one wins a tie. 0.0001
    // takes 6 characters against 5 for "1e-04", while 0.00012 and "1.2e-04" both take 7, so it
    // stays plain. For 2^60 the 19 plain digits beat the 21 characters of the exponent form.
    struct Case {
        double value;
        const char* text;
    };
    // The texts std::to_chars writes for the same values.
    const std::vector<Case> cases = {
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {0.5, "0.5"},
        {10, "10"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {123456, "123456"},
        {0.00012, "0.00012"},
        {0.0001, "1e-04"},
        {1e-5, "1e-05"},
        {1e15, "1e+15"},
        {1e20, "1e+20"},
        {123e15, "1.23e+17"},
        {std::ldexp(1.0, 60), "1152921504606846976"},
        {-5088143117563430912.0, "-5088143117563430912"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::Format(c.value), c.text);
    }
}

TEST(NumberTextTest, WrittenNumbersReadBackAsTheSameValue) {
    std::mt19937_64 random(25);
    std::vector<double> values;
    // Random bit patterns, not random values, so that every size of number, subnormals and both
    // signs can turn up.
    for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(random()));
    // Next to a power of two the texts that read back lie lopsided around the value.
    for (int power = -1074; power < 1024; ++power) values.push_back(std::ldexp(1.0, power));
    for (const double value : values) {
        // Some of the patterns are infinities or NaN, which Parse refuses, so they cannot make the
        // round trip.
        if (!std::isfinite(value)) continue;
        const std::string text = NumberText::Format(value);
        double back = 0;
        ASSERT_TRUE(NumberText::Parse(text, back)) << text;
        // Compares bits, because == would let -0.0 pass for 0.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
        // The longest case is a sign, 17 digits, a point and an exponent such as "e-308": 1 + 17 +
        // 1 + 5 = 24.
        ASSERT_LE(text.size(), 24u) << text;
    }
}

TEST(NumberTextTest, WritesSignificantDigitsAsPrintfG) {
    EXPECT_EQ(NumberText::FormatSignificant(1.0f / 3, 7), "0.3333333");
    // Eight digits before the point are more than the seven asked for, so the exponent form is
    // used and 1.2345678 rounds to 1.234568.
    EXPECT_EQ(NumberText::FormatSignificant(12345678, 7), "1.234568e+07");
    EXPECT_EQ(NumberText::FormatSignificant(0.5, 7), "0.5");
    // As with %g, an exponent below -4 switches to the exponent form, and trailing zeros are
    // dropped.
    EXPECT_EQ(NumberText::FormatSignificant(1e-5, 7), "1e-05");
}

}  // namespace
}  // namespace kagi
