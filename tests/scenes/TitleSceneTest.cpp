// The title's start button when the confirmation dialog cannot open.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/ManagerFixture.h"
#include "data/EventCsv.h"
#include "scenes/TitleScene.h"
#include "screen/AlertManager.h"

namespace kagi::test {
namespace {

using TitleSceneTest = ManagerFixture;

// An event marked done stands for progress, and the manager is destroyed before the click, so the
// start button has no dialog to ask with.
TEST_F(TitleSceneTest, StartWithProgressButNoDialogLogsAndKeepsTheTitleUsable) {
    ASSERT_TRUE(world().LoadSceneNow("TitleScene"));
    Frame();
    EventCsv::GetCsv().GetEvent("e1001")->IsDone = true;
    world().Destroy(&AlertManager::Instance()->gameObject());
    Frame();
    GameObject* object = world().FindObject("Title");
    // The object is tested before its component is asked for, so a missing title fails the
    // assertion below instead of crashing.
    auto* title = object ? object->GetComponent<TitleScene>() : nullptr;
    ASSERT_NE(title, nullptr);
    MarkLog();
    title->OnClickStart();
    // The two seconds give a scene change or a lasting input lock time to show, which a check
    // right after the click could miss.
    RunFor(2.0);
    const auto errors = LogLines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TitleScene: no AlertManager with a Popup"), std::string::npos) << errors[0];
    EXPECT_TRUE(GameManager::Instance()->EnablePlayerInput);
    EXPECT_EQ(world().SceneName(), "TitleScene");
    EXPECT_TRUE(EventCsv::GetCsv().GetEvent("e1001")->IsDone) << "nothing was reset";
}

}  // namespace
}  // namespace kagi::test
