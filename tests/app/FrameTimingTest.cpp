// The application frame's timed changes started inside a frame (from a
// press, a Start or an Update) hold to the frame at 60 frames per second:
// the music fade, the ending's way back to the title and the labelled load.
#include <gtest/gtest.h>

#include <memory>

#include "ManagerFixture.h"
#include "app/GameManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "engine/ui/Text.h"
#include "support/StartPoint.h"

namespace kagi::test {
namespace {

// Starts a timed change from each start point and checks it on exact frames. A test enters a scene
// first, which brings the managers into being, then has FrameStarter run the action and return the
// number of the frame it ran in. Deadlines are counted from that number with RunThrough, on the
// last frame before the change and on the frame of the change, so being one frame early or late
// fails.
class FrameTimingTest : public ManagerFixture, public ::testing::WithParamInterface<StartPoint> {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // Built after the base SetUp because it needs the engine made there.
        starter = std::make_unique<FrameStarter>(engine());
    }
    void Enter(const char* scene) {
        ASSERT_TRUE(world().LoadSceneNow(scene));
        engine().RunFrames(2);
    }
    // Runs frames until `frame` is the last one run.
    void RunThrough(long long frame) {
        while (world().FrameCount() < frame) engine().RunFrames(1);
    }
    std::unique_ptr<FrameStarter> starter;
};

TEST_P(FrameTimingTest, MusicFadeStepsOneHundredthPerFrameFromTheStartingFrame) {
    Enter("EndingScene");
    SoundManager& sound = *SoundManager::Instance();
    sound.SetMusicVolume(0.5f);
    long long finished = -1;
    const long long start = starter->Run(GetParam(), [&] {
        sound.SetMusicVolumeFade(0.2f, [&] { finished = world().FrameCount(); });
    });
    // The fade starts at 0.5, and 0.49 here means that the starting frame already counts as the
    // first step.
    EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.49f) << "one step in the starting frame";
    // Step 29 gives 0.49 - 0.29 = 0.20, so the target is reached in value one frame before the
    // fade ends. The comparison allows for the rounding that repeated steps add up.
    for (int k = 1; k <= 29; ++k) {
        engine().RunFrames(1);
        EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.49f - 0.01f * static_cast<float>(k)) << "frame " << k;
    }
    EXPECT_EQ(finished, -1);
    engine().RunFrames(1);
    // Compared exactly: the last frame must leave the target itself, not a sum close to it.
    EXPECT_EQ(sound.MusicVolume(), 0.2f);
    EXPECT_EQ(finished - start, 30);
}

TEST_P(FrameTimingTest, EndingToTitleSwapsAtThreeSecondsAndGivesInputBackAtSix) {
    Enter("EndingScene");
    GameManager& manager = *GameManager::Instance();
    const long long start = starter->Run(GetParam(), [&] { manager.LoadScene("TitleScene", 3, 3); });
    EXPECT_FALSE(manager.EnablePlayerInput);
    // At 60 frames per second the 3 seconds of the first fade are 180 frames, and both fades
    // together 360.
    RunThrough(start + 179);
    EXPECT_EQ(world().SceneName(), "EndingScene");
    RunThrough(start + 180);
    EXPECT_EQ(world().SceneName(), "TitleScene");
    RunThrough(start + 359);
    EXPECT_FALSE(manager.EnablePlayerInput);
    RunThrough(start + 360);
    EXPECT_TRUE(manager.EnablePlayerInput);
}

TEST_P(FrameTimingTest, LabelledLoadShowsItsLabelOneSecondAfterTheStart) {
    Enter("TitleScene");
    GameManager& manager = *GameManager::Instance();
    // Taken before the load and still valid after it, since the screen manager's object persists
    // across scenes.
    Text& label = *ScreenManager::Instance()->ScreenText;
    const long long start = starter->Run(GetParam(), [&] { manager.LoadSceneAsyncWithLabel("MainScene"); });
    RunThrough(start + 59);
    EXPECT_FALSE(label.gameObject().ActiveSelf());
    RunThrough(start + 60);
    EXPECT_TRUE(label.gameObject().ActiveSelf());
    EXPECT_EQ(label.text, "Loading...0%");
    EXPECT_FALSE(manager.EnablePlayerInput);
}

INSTANTIATE_TEST_SUITE_P(FromEveryStartPoint, FrameTimingTest, ::testing::ValuesIn(ALL_START_POINTS),
                         [](const auto& info) { return StartPointName(info.param); });

}  // namespace
}  // namespace kagi::test
