// The ending's result line: the time played and the hints used in the game
// just cleared, and the main scene counting the time played.
#include <gtest/gtest.h>

#include "scenes/EndingScene.h"
#include "scenes/MainScene.h"
#include "app/ManagerFixture.h"
#include "data/SettingsCsv.h"
#include "engine/ui/Text.h"

namespace kagi::test {
namespace {

// Seconds are cut off, not rounded: 65.9 reads as 1分05秒. They are padded to two digits while
// minutes are not, the hours appear only when there are some (7261 seconds give 2時間1分01秒), and a
// negative time reads as zero.
TEST(EndingResultTest, TimeAndHintsReadAsAPlayerExpects) {
    struct Case {
        float seconds;
        std::size_t hints;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, 0, "プレイ時間　0分00秒\nヒント　0回"},
        {65.9f, 1, "プレイ時間　1分05秒\nヒント　1回"},
        {2405.0f, 3, "プレイ時間　40分05秒\nヒント　3回"},
        {3600.0f * 2 + 61.0f, 12, "プレイ時間　2時間1分01秒\nヒント　12回"},
        {-5.0f, 0, "プレイ時間　0分00秒\nヒント　0回"},
    };
    for (const Case& c : cases) EXPECT_EQ(EndingScene::ResultOf(c.seconds, c.hints), c.expected) << c.seconds;
}

class EndingResultScene : public ManagerFixture {};

TEST_F(EndingResultScene, TheMainSceneCountsGameTimeAndTheEndingShowsIt) {
    world().CreateObject("Main").AddComponent<MainScene>();
    RunFor(90.0);
    Settings& settings = SettingsCsv::GetCsv().Settings();
    // The time is a sum of frame steps, so it is compared with a tolerance and not for equality.
    EXPECT_NEAR(settings.PlayTime, 90.0f, 0.1f);
    settings.AddHintSeen("e1");
    // The second key differs from the first only by its suffix, and both count: the label must say
    // two hints.
    settings.AddHintSeen("e1:2");
    GameObject& ending = world().CreateObject("Ending");
    Text& label = world().CreateObject("Result", &ending).AddComponent<Text>();
    // The label is handed over before the frame runs, because its text is read straight after that
    // frame.
    ending.AddComponent<EndingScene>().ResultText = Handle<Text>(&label);
    Frame();
    EXPECT_EQ(label.text.substr(0, label.text.find('\n')), "プレイ時間　1分30秒");
    EXPECT_NE(label.text.find("ヒント　2回"), std::string::npos);
}

}  // namespace
}  // namespace kagi::test
