#pragma once
// Which URLs the game may hand to the system's browser: http and https only.
// Anything else (file:, javascript:, custom schemes) could open local files
// or run code, and URLs with spaces or control characters are not URLs a
// link in the game would ever hold.

#include <string>
#include <string_view>

namespace kagi {

class UrlPolicy {
public:
    /// True for "http://" or "https://" (scheme in any case) followed by a
    /// host (not "/"), with no space, control character or DEL anywhere.
    static bool IsOpenable(std::string_view url);

    /// `text` with control characters, DEL and backslashes escaped as \xNN, for log lines.
    static std::string Printable(std::string_view text);
};

}  // namespace kagi
