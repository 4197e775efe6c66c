// The author's watch over the files: a picture saved again is released and
// drawn as new content, the stage file saved again is told once, and
// nothing is looked at between two polls.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Texture.h"
#include "scenes/StageWatch.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

class StageWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string base = (fs::temp_directory_path() / "kagi-watch-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        root_ = base;
        previousRoot_ = Resources::Root();
        fs::create_directories(root_ / "Sprites");
        Touch(root_ / "Sprites" / "watched.png", 0);
        Touch(root_ / "stage.json", 0);
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    /// Writes `file` with a time `seconds` after a fixed start.
    void Touch(const fs::path& file, int seconds) {
        std::ofstream(file, std::ios::binary) << "x" << seconds;
        fs::last_write_time(file, start_ + std::chrono::seconds(seconds));
    }
    fs::path root_;
    fs::path previousRoot_;
    fs::file_time_type start_ = fs::file_time_type::clock::now();
};

TEST_F(StageWatchTest, APictureOrTheStageFileSavedAgainIsToldAtTheNextPoll) {
    const std::shared_ptr<Texture> picture = Texture::Load("Sprites/watched");
    ASSERT_NE(picture, nullptr);
    StageWatch watch;
    watch.Start(root_ / "stage.json");
    EXPECT_EQ(watch.Advance(StageWatch::POLL_SECONDS), StageWatch::Change::None);

    Touch(root_ / "Sprites" / "watched.png", 5);
    EXPECT_EQ(watch.Advance(StageWatch::POLL_SECONDS / 2), StageWatch::Change::None) << "no look before the poll";
    EXPECT_EQ(picture->Version(), 0u);
    EXPECT_EQ(watch.Advance(StageWatch::POLL_SECONDS / 2), StageWatch::Change::Pictures);
    EXPECT_EQ(picture->Version(), 1u);
    EXPECT_EQ(watch.Advance(StageWatch::POLL_SECONDS), StageWatch::Change::None) << "told once";

    Touch(root_ / "stage.json", 7);
    Touch(root_ / "Sprites" / "watched.png", 9);
    EXPECT_EQ(watch.Advance(StageWatch::POLL_SECONDS), StageWatch::Change::Stage);
    EXPECT_EQ(picture->Version(), 2u) << "the picture is released as well";
    EXPECT_EQ(watch.Advance(StageWatch::POLL_SECONDS), StageWatch::Change::None);
}

}  // namespace
}  // namespace kagi
