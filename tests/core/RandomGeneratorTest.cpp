/*
 * Checks that generated keys have the requested length, draw on the 62-character alphabet and do
 * not repeat over 2000 calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "core/RandomGenerator.h"

namespace kagi {
namespace {

TEST(RandomGeneratorTest, KeysHaveTheLengthAndAlphabet) {
    const std::string_view alphabet = RandomGenerator::chars;
    EXPECT_EQ(alphabet.size(), 62u);
    EXPECT_EQ(RandomGenerator::String(0), "");
    std::set<std::string> keys;
    std::set<char> seen;
    // The 2000 keys of 8 give 16000 characters, about 258 for each of the 62, so a missing one is
    // no accident.
    for (int i = 0; i < 2000; ++i) {
        std::string key = RandomGenerator::String();
        ASSERT_EQ(key.size(), 8u);
        for (char c : key) {
            ASSERT_NE(alphabet.find(c), std::string_view::npos);
            seen.insert(c);
        }
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 2000u) << "fresh draws each call";
    EXPECT_EQ(seen.size(), 62u) << "every character is reachable";
}

}  // namespace
}  // namespace kagi
