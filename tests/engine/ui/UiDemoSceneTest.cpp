// The shipped UI demo scene builds cleanly from scene data, and its controls
// are wired as the scene means them to be.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TransitionEffect.h"

namespace kagi {
namespace {

// Loads the UiDemo scene from the source tree's assets, runs two frames, then inspects the live
// objects by name. It first requires a log free of errors and warnings, then checks the toggle
// group, slider, button binding, row layout and draw list. The resource root is global state, so
// the fixture swaps it before the test and puts it back afterwards.
class UiDemoSceneTest : public test::UiFixture {
protected:
    void SetUp() override { Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets"); }
    void TearDown() override { Resources::SetRoot(savedRoot); }
    // Initialised while the fixture is constructed, which is before SetUp replaces the root, so it
    // holds the earlier value.
    std::filesystem::path savedRoot = Resources::Root();
};

TEST_F(UiDemoSceneTest, BuildsWithoutErrorsAndIsWired) {
    // Marks the log position so that lines written by earlier tests in the process are not
    // counted.
    const std::size_t before = Log::Count();
    ASSERT_TRUE(world().LoadSceneNow("UiDemo"));
    engine->RunFrames(2);
    for (const LogLine& line : Log::LinesSince(before)) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    }
    auto* group = world().FindObject("Sound")->GetComponent<ToggleGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Toggles().size(), 2u);
    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    EXPECT_EQ(group->ActiveToggles()[0]->gameObject().name, "on");

    auto* slider = world().FindObject("Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
    // The fill's right anchor follows the value, so 0.7 fills 70% of its parent's width.
    EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 0.7f);

    auto* show = world().FindObject("ShowButton")->GetComponent<Button>();
    ASSERT_EQ(show->onClick.size(), 1u);
    auto* effect = world().FindObject("Picture")->GetComponent<TransitionEffect>();
    EXPECT_EQ(show->onClick[0].target.Get(), effect);
    EXPECT_EQ(effect->look, TransitionLook::Pattern1);

    // The two buttons share the row laid out by its group.
    const Rect left = world().FindObject("ShowButton")->GetComponent<RectTransform>()->CanvasRect();
    const Rect right = world().FindObject("HideButton")->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(left.w, right.w);
    EXPECT_FLOAT_EQ(right.x - (left.x + left.w), 40.0f);
    EXPECT_GT(ui->Drawing().LastDrawn().Size(), 10u);
}

}  // namespace
}  // namespace kagi
