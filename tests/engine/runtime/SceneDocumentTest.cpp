// A scene's document is not kept once the scene is built: each load reads
// the scene's file again, whole or in the background.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

// The name is pasted into the JSON unescaped, so it must hold no quote or backslash.
std::string SceneWith(const std::string& object) { return R"({ "objects": [ { "name": ")" + object + R"(" } ] })"; }

TEST(SceneDocumentTest, EachLoadOfASceneReadsItsFileAgain) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Scenes");
    const auto file = folder.path() / "Scenes" / "Room.json";
    WriteFile(file, SceneWith("First"));
    // The root is shared by the whole process. The inner block ends the engine's life before the
    // root is set back to "assets".
    Resources::SetRoot(folder.path());
    {
        Engine engine(Device{});
        World& world = engine.GetWorld();
        ASSERT_TRUE(world.LoadSceneNow("Room"));
        EXPECT_NE(world.FindObject("First"), nullptr);

        WriteFile(file, SceneWith("Second"));
        world.LoadSceneNow("Room");
        // Loading the same scene again replaces its objects, so "First" is gone and the new text
        // of the file shows.
        EXPECT_EQ(world.FindObject("First"), nullptr);
        EXPECT_NE(world.FindObject("Second"), nullptr);

        WriteFile(file, SceneWith("Third"));
        auto load = world.LoadSceneAsync("Room");
        // A background load moves on as frames run. The cap of 20 frames makes a load that hangs
        // fail at the next check instead of looping for ever.
        for (int frame = 0; frame < 20 && !load->isDone; ++frame) engine.RunFrames(1);
        ASSERT_TRUE(load->isDone);
        EXPECT_NE(world.FindObject("Third"), nullptr);
    }
    Resources::SetRoot("assets");
}

}  // namespace
}  // namespace kagi::test
