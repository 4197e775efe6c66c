// URL policy and the headless services: refused URLs are logged and never
// opened, accepted ones are recorded instead of launched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/PlatformServices.h"
#include "platform/UrlPolicy.h"

namespace kagi {
namespace {

// Runs one table of URLs through both PlatformServices::OpenUrl and UrlPolicy::IsOpenable, which
// must agree on each, and checks the log line and the recorded list that follow. The other tests
// cover the cap on that list, the escaping of refused text in the log, and the clipboard. The
// services are built with UrlAction::Record, so accepted URLs can be read back through
// RecordedUrls().
struct UrlCase {
    std::string url;
    bool accepted;
};

// Accepted entries must come back from RecordedUrls() in table order. Near pairs mark the edges:
// %20 passes, while %zz and a bare 50% fail because two hex digits have to follow the percent
// sign.
const std::vector<UrlCase> kUrlCases{
    {"https://example.com/app?id=1", true},
    {"HTTPS://ok.example", true},
    {"Http://ok.example/path", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"https://x y", false},
    {"; rm -rf ~", false},
    {"https://ok.example;$(reboot)\n", false},
    {"https://a\tb", false},
    {"https://a\x7F", false},
    {"https://", false},
    {"https:///etc/passwd", false},
    {"http:/one-slash", false},
    {"ftp://files.example", false},
    {"intent://x#Intent;end", false},
    {" https://leading.space", false},
    {"https://ok.example/a%20b?x=1&y=%E3%81%82#top", true},
    {"https://ok.example/`reboot`", false},
    {"https://ok.example/\"quoted\"", false},
    {"https://ok.example/a\\b", false},
    {"https://ok.example/<tag>", false},
    {"https://ok.example/{x}|^", false},
    {"https://例え.jp/", false},
    {"https://ok.example/%zz", false},
    {"https://ok.example/50%", false},
    {"", false},
};

TEST(PlatformServicesTest, OpenUrlAcceptsOnlyHttpAndHttpsAndRecordsInHeadless) {
    PlatformServices services(PlatformKind::Desktop, PlatformServices::UrlAction::Record, false);
    std::vector<std::string> accepted;
    for (const UrlCase& c : kUrlCases) {
        // The log is shared by the whole process, so only lines added after this count can belong
        // to this URL.
        const std::size_t from = Log::Count();
        EXPECT_EQ(services.OpenUrl(c.url), c.accepted) << c.url;
        EXPECT_EQ(UrlPolicy::IsOpenable(c.url), c.accepted) << c.url;
        const char* line = c.accepted ? "OpenUrl: " : "OpenUrl refused: ";
        EXPECT_TRUE(Log::ContainsSince(from, line)) << c.url;
        if (c.accepted) accepted.push_back(c.url);
    }
    EXPECT_EQ(services.RecordedUrls(), accepted);
}

TEST(PlatformServicesTest, RecordsOnlyTheNewestUrlsOfALongRun) {
    PlatformServices services(PlatformKind::Desktop, PlatformServices::UrlAction::Record, false);
    // The <= makes one call more than the cap: number 0 is pushed out, which leaves 1 at the front
    // and MAX_RECORDED_URLS at the back.
    for (std::size_t i = 0; i <= PlatformServices::MAX_RECORDED_URLS; ++i) {
        ASSERT_TRUE(services.OpenUrl("https://ok.example/" + std::to_string(i)));
    }
    const std::vector<std::string>& urls = services.RecordedUrls();
    ASSERT_EQ(urls.size(), PlatformServices::MAX_RECORDED_URLS);
    EXPECT_EQ(urls.front(), "https://ok.example/1");
    EXPECT_EQ(urls.back(), "https://ok.example/" + std::to_string(PlatformServices::MAX_RECORDED_URLS));
}

TEST(PlatformServicesTest, RefusalLogEscapesControlCharacters) {
    PlatformServices services(PlatformKind::Desktop, PlatformServices::UrlAction::Record, false);
    const std::size_t from = Log::Count();
    services.OpenUrl("https://a\nfake log line");
    const std::vector<LogLine> lines = Log::LinesSince(from);
    // The newline byte 0x0A is written as the four characters \x0A, so the refused text cannot
    // start a second log entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "OpenUrl refused: https://a\\x0Afake log line");
}

TEST(PlatformServicesTest, ClipboardAndPlatformWithoutWindow) {
    PlatformServices services(PlatformKind::IPhone, PlatformServices::UrlAction::Record, false);
    EXPECT_EQ(services.Clipboard(), "");
    services.SetClipboard("脱出ゲーム");
    EXPECT_EQ(services.Clipboard(), "脱出ゲーム");
    EXPECT_EQ(services.Platform(), PlatformKind::IPhone);
}

}  // namespace
}  // namespace kagi
