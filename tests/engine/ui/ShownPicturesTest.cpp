// What a scene shows at its start: the preload jobs without the objects its
// data marks inactive name only the pictures of the others; a background load
// that waits for its activation makes their textures (and those of what
// persists through the change) before the scene's first frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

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

class WaitingLoadTest : public test::UiFixture {
protected:
    void SetUp() override {
        std::string base = (std::filesystem::temp_directory_path() / "kagi-waiting-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        root_ = base;
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Sprites");
        const std::filesystem::path assets = std::string(KAGI_SOURCE_DIR) + "/assets/Sprites/UI";
        for (const char* name : {"knob", "check", "hint"}) {
            std::filesystem::copy_file(assets / (std::string(name) + ".png"),
                                       root_ / "Sprites" / (std::string(name) + ".png"));
        }
        std::ofstream(root_ / "Scenes/Next.json") << R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
                {"name": "Shown", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Sprites/knob"}]},
                {"name": "Closed", "active": false, "children": [
                    {"name": "Under", "components": [{"type": "Image", "sprite": "Sprites/check"}]}]}]}]})";
        saved_ = Resources::Root();
        Resources::SetRoot(root_);
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoot(saved_);
        Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Runs frames until the renderer has made `count` textures from files,
    // or gives up (the decodes ahead finish on workers, in real time).
    void FramesUntilLoads(int count) {
        for (int i = 0; i < 2000 && renderer.loads < count; ++i) {
            engine->RunFrames(1);
            if (renderer.loads < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::filesystem::path root_;
    std::filesystem::path saved_;
};

TEST_F(WaitingLoadTest, TexturesAreMadeWhileTheLoadWaitsAndOnlyDrawnOnceTheSceneShows) {
    // An overlay that stays through the change, with a part not shown yet.
    GameObject& overlay = MakeCanvas("Overlay", 10);
    overlay.MarkPersistent();
    GameObject& indicator = MakeBox(overlay, "Indicator", {0, 0, 10, 10});
    indicator.AddComponent<Image>().sprite.Set("Sprites/hint");
    indicator.SetActive(false);
    engine->RunFrames(1);

    auto load = world().LoadSceneAsync("Next");
    load->allowSceneActivation = false;
    for (int i = 0; i < 100 && load->progress < 0.9f; ++i) engine->RunFrames(1);
    ASSERT_GE(load->progress, 0.9f);
    // While it waits: the picture the scene shows and the overlay's, not the
    // one under an object the scene's data marks inactive.
    FramesUntilLoads(2);
    EXPECT_EQ(renderer.loads, 2);
    engine->RunFrames(5);
    EXPECT_EQ(renderer.loads, 2);

    load->allowSceneActivation = true;
    engine->RunFrames(2);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(renderer.loads, 2) << "the scene's first frames only draw";
    int pictures = 0;
    for (const auto& call : renderer.lastFrame) pictures += call.kind == test::RecordingRenderer::Call::Kind::Texture;
    EXPECT_EQ(pictures, 1);
    indicator.SetActive(true);
    engine->RunFrames(1);
    EXPECT_EQ(renderer.loads, 2);
}

}  // namespace
}  // namespace kagi
