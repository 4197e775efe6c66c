// The share sheet stand-in: the request goes to the clipboard, one line per
// part given, and to the log; without services or an engine it only logs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "platform/Backend.h"
#include "sdk/share/ShareSheet.h"

namespace kagi::test {
namespace {

using sdk::ShareSheet;

TEST(ShareSheetTest, PutsTitleSubjectAndTextOnTheClipboardOfTheRunningEngine) {
    BackendOptions options;
    options.headless = true;
    auto backend = CreateBackend(options);
    ASSERT_NE(backend, nullptr);
    Engine engine(backend->GetDevice());
    Services& services = *backend->GetDevice().services;

    const std::size_t from = Log::Count();
    ShareSheet::Open("脱出ゲームで遊ぼう！", "Kagi", std::string("https://example.com/app"));
    EXPECT_EQ(services.Clipboard(), "脱出ゲームで遊ぼう！\nKagi\nhttps://example.com/app");
    EXPECT_TRUE(Log::ContainsSince(from, "Share: title \"脱出ゲームで遊ぼう！\", subject \"Kagi\", text"));

    ShareSheet::Open("脱出ゲームで遊ぼう！", "", std::nullopt);  // a desktop build sets no text
    EXPECT_EQ(services.Clipboard(), "脱出ゲームで遊ぼう！\n");
    EXPECT_TRUE(Log::ContainsSince(from, "subject \"\", no text"));
}

TEST(ShareSheetTest, WithoutServicesItOnlyLogs) {
    const std::size_t from = Log::Count();
    ShareSheet::Open(nullptr, "title", "subject", std::string("text"));
    EXPECT_TRUE(Log::ContainsSince(from, "Share: title \"title\", subject \"subject\", text \"text\""));
    EXPECT_TRUE(Log::ContainsSince(from, "nothing was put on the clipboard"));
}

}  // namespace
}  // namespace kagi::test
