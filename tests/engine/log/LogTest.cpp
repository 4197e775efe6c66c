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

}  // namespace
}  // namespace kagi
