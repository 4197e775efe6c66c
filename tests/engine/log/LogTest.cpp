#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"

namespace kagi {
namespace {

TEST(LogTest, CursorsStayValidWhileOldLinesAreLetGo) {
    const std::size_t cursor = Log::Count();
    Log::Warning("first marker");
    for (int i = 0; i < 120000; ++i) Log::Info("filler " + std::to_string(i));
    EXPECT_EQ(Log::Count(), cursor + 120001);
    EXPECT_LE(Log::Lines().size(), 50000u) << "the sink keeps only the newest lines";
    const std::size_t late = Log::Count();
    Log::Error("second marker");
    EXPECT_TRUE(Log::ContainsSince(late, "second marker"));
    EXPECT_FALSE(Log::ContainsSince(late, "filler 119999"));
    ASSERT_EQ(Log::LinesSince(late).size(), 1u);
    EXPECT_EQ(Log::LinesSince(late).front().level, LogLevel::Error);
}

TEST(LogTest, OutsideTextCannotForgeALineOrSteerTheTerminal) {
    // A scene text with a line break, a carriage return and a terminal
    // escape: the line stays one line, its tab stays a tab.
    const std::size_t cursor = Log::Count();
    Log::Warning("name \"a\n[error] forged\r\x1b[2J\x7f\"\tcolumn");
    const auto lines = Log::LinesSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "name \"a\\x0A[error] forged\\x0D\\x1B[2J\\x7F\"\tcolumn");
    EXPECT_EQ(Log::Printable("教室の鍵 plain text"), "教室の鍵 plain text") << "UTF-8 and plain text pass as they are";
}

}  // namespace
}  // namespace kagi
