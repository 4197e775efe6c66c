// Assets with no file may be made by the program: the maker is asked when an
// asset is not cached and has no file, a file of the same name wins, and the
// names it makes are listed with the files' names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

class Maker : public AssetMaker {
public:
    std::vector<std::string> asked;

    std::vector<std::string> Names() override { return {"Scenes/Both", "Scenes/Made"}; }
    std::optional<nlohmann::json> MakeJson(std::string_view path) override {
        asked.emplace_back(path);
        if (path != "Scenes/Made" && path != "Scenes/Both") return std::nullopt;
        return nlohmann::json{{"objects", {{{"name", "Made" + std::string(path.substr(7))}}}}};
    }
    std::optional<std::string> MakeText(std::string_view path) override {
        asked.emplace_back(path);
        if (path != "Data/Made") return std::nullopt;
        return std::string("Id\nx1\n");
    }
};

TEST(AssetMakerTest, MadeAssetsFillInWhereNoFileIsAndAFileWins) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Scenes");
    WriteFile(folder.path() / "Scenes" / "Both.json", R"({ "objects": [ { "name": "FromFile" } ] })");
    WriteFile(folder.path() / "Scenes" / "File.json", R"({ "objects": [ { "name": "OnlyFile" } ] })");
    Resources::SetRoot(folder.path());
    auto maker = std::make_shared<Maker>();
    Resources::SetMaker(maker);
    {
        Engine engine(Device{});
        World& world = engine.GetWorld();
        ASSERT_TRUE(world.LoadSceneNow("Made"));
        EXPECT_NE(world.FindObject("MadeMade"), nullptr);
        ASSERT_TRUE(world.LoadSceneNow("Both"));
        EXPECT_NE(world.FindObject("FromFile"), nullptr);
        EXPECT_EQ(world.FindObject("MadeBoth"), nullptr);
    }
    EXPECT_TRUE(Resources::HasJson("Scenes/Made"));
    EXPECT_TRUE(Resources::HasJson("Scenes/File"));
    EXPECT_FALSE(Resources::HasJson("Scenes/Nowhere"));
    EXPECT_FALSE(Resources::HasJson("../Scenes/Made"));
    EXPECT_EQ(Resources::JsonNamesIn("Scenes"),
              (std::vector<std::string>{"Scenes/Both", "Scenes/File", "Scenes/Made"}));
    EXPECT_EQ(Resources::JsonNamesIn("Prefabs"), std::vector<std::string>{});
    ASSERT_NE(Resources::LoadText("Data/Made"), nullptr);
    EXPECT_EQ(*Resources::LoadText("Data/Made"), "Id\nx1\n");
    EXPECT_EQ(Resources::LoadJson("../Scenes/Made"), nullptr);
    EXPECT_EQ(std::count(maker->asked.begin(), maker->asked.end(), "../Scenes/Made"), 0);
    // Made once, then cached like a file's document (the scene loads above released theirs).
    const auto made = std::count(maker->asked.begin(), maker->asked.end(), "Scenes/Made");
    Resources::LoadJson("Scenes/Made");
    Resources::LoadJson("Scenes/Made");
    EXPECT_EQ(std::count(maker->asked.begin(), maker->asked.end(), "Scenes/Made"), made + 1);
    Resources::SetMaker(nullptr);
    EXPECT_FALSE(Resources::HasJson("Scenes/Made"));
    Resources::SetRoot("assets");
}

}  // namespace
}  // namespace kagi::test
