// The main scene's game screen played through the real binary: looking
// around the room, the close-up, the back button, the text window, the
// settings panel and the hint flow in every ad mode. Each walkthrough is a
// script file of tests/integration/scripts/ that taps objects by name.
#include <gtest/gtest.h>

#include <string>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

class GameScreenWalkthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(GameScreenWalkthrough, Passes) {
    TempFolder temp;
    RunResult r = RunWalkthrough(GetParam(), temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, GameScreenWalkthrough,
                         ::testing::Values("main_views_scroll.txt", "close_up_and_back.txt", "text_window.txt",
                                           "settings_saved.txt", "hint_after_video.txt", "hint_video_closed_early.txt",
                                           "keys_back_and_submit.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));  // main_views_scroll
                         });

TEST(GameScreenTest, HintWhenTheVideoFailsToLoadIsShownUnmarked) {
    TempFolder temp;
    RunResult r = RunWalkthrough("hint_video_fails.txt", temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("e1017,False,True"), std::string::npos);
}

}  // namespace
}  // namespace kagi::test
