#pragma once
// Platform services of both backends. URLs pass UrlPolicy first; an accepted
// one is handed to xdg-open (forked and exec'd directly, never through a
// shell; in a browser page it opens in a new tab) or, in headless runs, only
// logged and recorded (the newest
// MAX_RECORDED_URLS: a long run does not grow without end). The clipboard goes
// to the system through SDL when a window exists (in a browser page to the
// browser's share function, else its clipboard) and is always remembered here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"

namespace kagi {

class PlatformServices final : public Services {
public:
    /// What an accepted URL does.
    enum class UrlAction { Launch, Record };
    /// URLs kept at most in Record mode; past it the oldest goes.
    static constexpr std::size_t MAX_RECORDED_URLS = 100;

    /// `systemClipboard` true only when SDL video is running (a window exists).
    PlatformServices(PlatformKind platform, UrlAction urlAction, bool systemClipboard);

    /// Logs "OpenUrl: <url>" and launches or records it; logs
    /// "OpenUrl refused: <url>" and returns false for URLs UrlPolicy rejects,
    /// false also when the browser cannot be started.
    bool OpenUrl(std::string_view url) override;
    void SetClipboard(std::string_view text) override;
    std::string Clipboard() const override { return clipboard_; }
    PlatformKind Platform() const override { return platform_; }

    /// URLs accepted in Record mode, oldest first (the newest MAX_RECORDED_URLS).
    const std::vector<std::string>& RecordedUrls() const { return recordedUrls_; }

private:
    PlatformKind platform_;
    UrlAction urlAction_;
    bool systemClipboard_;
    std::string clipboard_;
    std::vector<std::string> recordedUrls_;
};

}  // namespace kagi
