#include "engine/text/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kagi {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the digits from `at`; true when there was at least one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

// True when `text` is a decimal number as the header describes, and
// `nonzero` tells whether any digit of its mantissa is other than 0.
bool IsDecimal(std::string_view text, bool& nonzero) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t mantissa = at;
    bool digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits = SkipDigits(text, at) || digits;
    }
    if (!digits) return false;
    nonzero = text.substr(mantissa, at - mantissa).find_first_of("123456789") != std::string_view::npos;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    return at == text.size();
}

template <class F>
bool ParseFloating(std::string_view text, F& out, F (*convert)(const char*, char**)) {
    bool nonzero = false;
    if (!IsDecimal(text, nonzero)) return false;
    const std::string terminated(text);
    const F value = convert(terminated.c_str(), nullptr);
    if (std::isinf(value) || (value == 0 && nonzero)) return false;
    out = value;
    return true;
}

// The digits of a number and the power of ten of its first digit:
// 0.0125 is {"125", -2}.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads the "%e" text `d.ddde±x` into a Decimal.
Decimal FromExponentText(const char* text) {
    Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

// `count` significant digits of `value` that read back as `value`, or an
// empty Decimal when no such text has that many digits. The correctly
// rounded text is tried first, then its neighbours in the last digit: next
// to a power of two the range of texts that read back is lopsided, and the
// nearest text may fall outside it while the next one up falls inside.
Decimal ShortestWith(double value, int count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    if (std::strtod(text, nullptr) == value) return FromExponentText(text);
    const Decimal rounded = FromExponentText(text);
    const long long mantissa = std::atoll(rounded.digits.c_str());
    for (const long long neighbour : {mantissa - 1, mantissa + 1}) {
        char candidate[48];
        std::snprintf(candidate, sizeof candidate, "%s%llde%d", rounded.negative ? "-" : "", neighbour,
                      rounded.exponent - (count - 1));
        if (std::strtod(candidate, nullptr) != value) continue;
        Decimal found = rounded;
        found.digits = std::to_string(neighbour);
        found.exponent = rounded.exponent - (count - 1) + static_cast<int>(found.digits.size()) - 1;
        return found;
    }
    return {};
}

Decimal Shortest(double value) {
    for (int count = 1; count < 17; ++count) {
        Decimal d = ShortestWith(value, count);
        if (!d.digits.empty()) return d;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.16e", value);
    return FromExponentText(text);
}

std::string ExponentForm(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + exponent;
}

// A whole number is written with all its digits, exactly as stored
// (2^60 is "1152921504606846976", not its shortest digits padded with zeros).
std::string FixedForm(const Decimal& d, double value) {
    std::string out = d.negative ? "-" : "";
    if (d.exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= whole) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    return out + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

}  // namespace

bool NumberText::Parse(std::string_view text, double& out) { return ParseFloating<double>(text, out, std::strtod); }

bool NumberText::Parse(std::string_view text, float& out) { return ParseFloating<float>(text, out, std::strtof); }

std::string NumberText::Format(double value) {
    if (!std::isfinite(value)) return FormatSignificant(value, 1);
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // Trailing zeros never survive: a shorter text would have read back.
    Decimal d = Shortest(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string fixed = FixedForm(d, value);
    std::string exponent = ExponentForm(d);
    return fixed.size() <= exponent.size() ? fixed : exponent;
}

std::string NumberText::FormatSignificant(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

}  // namespace kagi
