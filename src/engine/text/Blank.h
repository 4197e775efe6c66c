#pragma once
// White space at the ends of a line or a field: the six ASCII blanks (space,
// tab, line feed, carriage return, vertical tab, form feed), as the C
// library's isspace names them in the "C" locale. Script lines and table
// fields are trimmed with the same rule.

#include <string_view>

namespace kagi {

/// True for the six ASCII blanks.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/// `text` without blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace kagi
