// Clips and sources when no engine or audio device runs (pure unit tests,
// tools): clips are found but play nothing, sources do nothing and stay quiet.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// Pins down what clips and sources do when nothing can be played: clips are still looked up as
// files, while sources accept calls silently and keep their state. Clip paths resolve against the
// test fixtures folder, which SetUp puts in place of the current resource root. Quietness is
// tested by comparing the log count before and after.
class AudioWithoutDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole program, so it is remembered here and put back in
        // TearDown for the tests that follow.
        oldRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(KAGI_SOURCE_DIR) / "tests" / "fixtures");
    }
    void TearDown() override { Resources::SetRoot(oldRoot_); }

private:
    std::filesystem::path oldRoot_;
};

TEST_F(AudioWithoutDeviceTest, ClipIsFoundByPathAndNamedByItsLastSegment) {
    const std::size_t from = Log::Count();
    auto clip = AudioClip::Load("audio/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->path(), "audio/beep");
    EXPECT_EQ(clip->file().filename(), "beep.wav");
    // A path may carry its extension or leave it out; the name drops it either way.
    ASSERT_NE(AudioClip::Load("audio/silence.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load("audio/silence.wav")->name(), "silence");
    EXPECT_EQ(Log::Count(), from);
}

TEST_F(AudioWithoutDeviceTest, MissingClipLogsTheFileItLookedFor) {
    const std::size_t from = Log::Count();
    EXPECT_EQ(AudioClip::Load("audio/nothing_here"), nullptr);
    EXPECT_TRUE(Log::ContainsSince(from, "audio/nothing_here.wav"));
    // A path that climbs out of the resource folder gives null too.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
}

TEST_F(AudioWithoutDeviceTest, SourceCallsDoNothingAndLogNothing) {
    World world;
    auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.clip.Set("audio/beep");
    // Taken after the clip is set, so only the calls on the source are measured.
    const std::size_t from = Log::Count();
    source.Play();
    source.PlayOneShot(*source.clip.get(), 0.5f);
    source.SetVolume(2.0f);
    source.SetMute(true);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The 2.0 set above is limited to 1.
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_TRUE(source.mute());
    // Removal must be quiet as well; the reference to the source is not used afterwards.
    world.Destroy(&source.gameObject());
    EXPECT_EQ(Log::Count(), from);
}

TEST(AudioClipNameTest, NameIsTheLastPathSegmentWithoutSoundExtension) {
    // Only sound extensions are cut off, so "v1.2" keeps its ".2", and a path without a slash is
    // its own name.
    const std::pair<const char*, const char*> cases[] = {
        {"Audio/SE/riddle_tap", "riddle_tap"},
        {"bgm_title", "bgm_title"},
        {"Audio/door.ogg", "door"},
        {"Audio/door.wav", "door"},
        {"Audio/v1.2", "v1.2"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(AudioClip::NameOf(path), name) << path;
}

}  // namespace
}  // namespace kagi
