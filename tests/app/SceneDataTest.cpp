// Every scene and template shipped under assets/ loads without one warning
// or error: a misspelt field, an unknown type or a broken reference in scene
// data fails here, with the log line naming file, object and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "engine/scene/SceneBuilder.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

// Resource names ("Scenes/MainScene", "Prefabs/GameManager") of every JSON
// file under assets/<folder>, sorted.
std::vector<std::string> ResourcesIn(const std::string& folder) {
    std::vector<std::string> names;
    const fs::path root = fs::path(KAGI_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        names.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> AllSceneData() {
    std::vector<std::string> all = ResourcesIn("Scenes");
    for (std::string& prefab : ResourcesIn("Prefabs")) all.push_back(std::move(prefab));
    return all;
}

class SceneDataTest : public AdsManagerFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(SceneDataTest, LoadsAndStartsWithoutAWarningOrError) {
    const std::string& resource = GetParam();
    if (resource.starts_with("Scenes/")) {
        ASSERT_TRUE(world().LoadSceneNow(resource.substr(std::string("Scenes/").size()))) << resource;
    } else {
        ASSERT_NE(SceneBuilder::Instantiate(world(), resource), nullptr) << resource;
    }
    Frame();  // the first frame: every Start runs
    for (LogLevel level : {LogLevel::Warning, LogLevel::Error}) {
        for (const std::string& line : LogLines(level)) ADD_FAILURE() << resource << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, SceneDataTest, ::testing::ValuesIn(AllSceneData()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace kagi::test
