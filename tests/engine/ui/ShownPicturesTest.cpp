// What a scene shows at its start: the preload jobs without the objects its
// data marks inactive name only the pictures of the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Texture.h"

namespace kagi {
namespace {

TEST(ShownPicturesTest, PreloadJobsLeaveOutWhatTheDataMarksInactive) {
    RegisterEngineTypes();
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Shown", "components": [{"type": "Image", "sprite": "Sprites/UI/knob"}]},
            {"name": "Closed", "active": false, "children": [
                {"name": "Under", "components": [{"type": "Image", "sprite": "Sprites/UI/check"}]}]}]}]})");
    for (Inactive inactive : {Inactive::Exclude, Inactive::Include}) {
        std::vector<std::shared_ptr<Texture>> named;
        {
            Texture::Collector collect(named);
            for (const auto& job : SceneBuilder::PreloadJobs(scene, inactive)) job();
        }
        std::vector<std::string> paths;
        for (const auto& texture : named) paths.push_back(texture->Path());
        if (inactive == Inactive::Exclude) {
            EXPECT_EQ(paths, (std::vector<std::string>{"Sprites/UI/knob"}));
        } else {
            EXPECT_EQ(paths, (std::vector<std::string>{"Sprites/UI/knob", "Sprites/UI/check"}));
        }
    }
    Resources::SetRoot(savedRoot);
}

}  // namespace
}  // namespace kagi
