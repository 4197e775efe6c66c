// Item resources by id: paths, caching of hits and misses, refused ids.
#include <gtest/gtest.h>

#include <string>

#include "InventoryFixture.h"

namespace kagi::test {
namespace {

using ResourcesLoaderTest = InventoryFixture;

// The six calls for i2000 further down leave just one Error line and one Warning line, so a miss
// is logged when it is first met and later calls answer from the kept miss.
TEST_F(ResourcesLoaderTest, LoadsEachResourceOnceAndKeepsMissesToo) {
    UseItems({"i1011"});
    const auto prefab = ResourcesLoader::LoadItemPrefabs("i1011");
    const auto icon = ResourcesLoader::LoadItemIcon("i1011");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(prefab->Path(), "Prefabs/Items/i1011");
    EXPECT_EQ(icon->Path(), "Sprites/Items/i1011_icon");
    // Equal handles show that the second call returns the object already loaded rather than a
    // fresh copy with the same path.
    EXPECT_EQ(ResourcesLoader::LoadItemPrefabs("i1011"), prefab);
    EXPECT_EQ(ResourcesLoader::LoadItemIcon("i1011"), icon);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ResourcesLoader::LoadItemPrefabs("i2000"), nullptr);
        EXPECT_EQ(ResourcesLoader::LoadItemIcon("i2000"), nullptr);
    }
    // i2000 is handed to the fixture only after its misses, so a loader that looked again instead
    // of keeping the miss would be caught here.
    UseItems({"i2000"});
    EXPECT_EQ(ResourcesLoader::LoadItemIcon("i2000"), nullptr) << "a miss stays a miss for the run";
    EXPECT_EQ(Logged(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Logged(LogLevel::Warning).size(), 1u);
}

TEST_F(ResourcesLoaderTest, OnlyPlainIdsBecomePaths) {
    // This id mixes upper and lower case, a hyphen, an underscore and a digit. Several refused ids
    // below are variants of it, so they fail for their form and not because the item is unknown.
    UseItems({"A-b_9"});
    EXPECT_NE(ResourcesLoader::LoadItemPrefabs("A-b_9"), nullptr);
    EXPECT_NE(ResourcesLoader::LoadItemIcon("A-b_9"), nullptr);
    // Each of these would name another file, or none, if it were used as a path.
    const std::string refused[] = {
        "",    "..", "../Items/A-b_9",      "Items/A-b_9", "/etc/passwd", "A-b_9.json", "A-b_9 ",
        "a,b", "鍵", std::string("A\0b", 3)};
    for (const std::string& id : refused) {
        SCOPED_TRACE(id);
        // Counting afresh for each id ties the two expected lines, one per load call, to that id
        // alone.
        const std::size_t before = Log::Count();
        EXPECT_EQ(ResourcesLoader::LoadItemPrefabs(id), nullptr);
        EXPECT_EQ(ResourcesLoader::LoadItemIcon(id), nullptr);
        const auto lines = Log::LinesSince(before);
        ASSERT_EQ(lines.size(), 2u);
        for (const LogLine& line : lines) {
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_NE(line.text.find("not a plain name"), std::string::npos) << line.text;
        }
    }
}

}  // namespace
}  // namespace kagi::test
