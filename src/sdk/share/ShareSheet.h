#pragma once
// The operating system's share sheet. This build has no native sheet: the
// request is put on the clipboard (title, subject and text, one per line,
// the text only when given) so the player can paste it anywhere, and written
// to the log.

#include <optional>
#include <string>
#include <string_view>

namespace kagi {
class Services;
}

namespace kagi::sdk {

class ShareSheet {
public:
    /// Opens the sheet for the running engine's platform services (only logs
    /// when no engine runs). `text` is left out when not given. Main loop.
    static void Open(std::string_view title, std::string_view subject, const std::optional<std::string>& text);
    /// Same, with the given services (null: only logs).
    static void Open(Services* services, std::string_view title, std::string_view subject,
                     const std::optional<std::string>& text);
    /// The clipboard text a request puts on the clipboard.
    static std::string ClipboardText(std::string_view title, std::string_view subject,
                                     const std::optional<std::string>& text);
};

}  // namespace kagi::sdk
