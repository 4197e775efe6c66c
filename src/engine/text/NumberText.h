#pragma once
// Numbers read from and written as text: driver arguments, launch options,
// table fields and log lines all go through here, so one rule decides what
// counts as a number.
//
// Reading is strict: the whole text, no white space, no "+", no "nan" or
// "inf", no hexadecimal, and a value past the type's range (a double past
// about 1.8e308, or a nonzero number so small it reads as zero) is refused.
// A decimal number is an optional "-", digits with an optional "." (at least
// one digit on either side of it) and an optional exponent ("e5", "E-3").
//
// Written numbers match what std::to_chars writes: the shortest text that
// reads back as the same double, in fixed or exponent form, whichever is
// shorter (fixed on a tie): "1", "0.5", "1e+20", "1e-05". The floating-point
// overloads of std::from_chars and std::to_chars are not used, since not
// every standard library the game builds with has them; the C library's
// strtod and snprintf do the work instead. They follow the "C" locale,
// which the game never changes (nothing calls setlocale).

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

namespace kagi {

class NumberText {
public:
    /// Reads a finite decimal number (the rules above) into `out`; false, with
    /// `out` untouched, when the text is not one.
    static bool Parse(std::string_view text, double& out);
    /// As for double, rounded once to the nearest float; past float's range is refused.
    static bool Parse(std::string_view text, float& out);

    /// Reads a whole number in decimal digits, with a leading "-" only for a
    /// signed type, into `out`; false, with `out` untouched, when the text is
    /// not one or lies outside the type's range.
    template <std::integral N>
    static bool Parse(std::string_view text, N& out) {
        N value{};
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end) return false;
        out = value;
        return true;
    }

    /// The shortest text that reads back as `value` ("0.1", "1e+20", "-0");
    /// "inf", "-inf", "nan" for values that are not finite.
    static std::string Format(double value);
    /// `value` rounded to `digits` significant digits (1 to 17), trailing
    /// zeros dropped, in exponent form when the exponent is below -4 or at
    /// least `digits` (as printf's "%.*g": 7 digits give "0.3333333", "1.234568e+07").
    static std::string FormatSignificant(double value, int digits);
};

}  // namespace kagi
