#pragma once
// Which URLs the game may hand to the system's browser: http and https only.
// Anything else (file:, javascript:, custom schemes) could open local files
// or run code. The URL goes to the opener as one argument, never through a
// shell of ours, but the opener (xdg-open) is a shell script: only the
// characters a URL may hold (RFC 3986: ASCII letters and digits,
// -._~:/?#[]@!$&'()*+,;= and %XX escapes) pass, so no space, quote,
// backtick, backslash, control or non-ASCII byte ever reaches it.

#include <string>
#include <string_view>

namespace kagi {

class UrlPolicy {
public:
    /// True for "http://" or "https://" (scheme in any case) followed by a
    /// host (not "/"), made only of the characters above, every "%"
    /// followed by two hex digits.
    static bool IsOpenable(std::string_view url);
};

}  // namespace kagi
