// The bootstrap and the game manager: manager creation order, scene changes
// behind fades, the progress label, the store actions.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "app/GameManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "screen/AlertManager.h"

namespace kagi::test {
namespace {

// Enter loads without the fades of GameManager::LoadScene, so a test has its starting scene at
// once and the timings it measures begin with its own calls.
class GameManagerTest : public ManagerFixture {
protected:
    // Loads a bundled scene right now (as the app does at start).
    void Enter(const char* scene) { ASSERT_TRUE(world().LoadSceneNow(scene)); }
};

TEST(GameManagerLabelTest, ProgressIsShownAsWholePercentages) {
    struct Case {
        float progress;
        const char* label;
    };
    // The percentage is rounded, not cut: 0.456 is 45.6 and shows 46, 0.899 is 89.9 and shows 90,
    // where cutting would give 45 and 89.
    const Case cases[] = {{0.0f, "Loading...0%"},
                          {0.456f, "Loading...46%"},
                          {0.899f, "Loading...90%"},
                          {0.9f, "Loading...90%"}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::ProgressLabel(c.progress), c.label) << c.progress;
}

TEST_F(GameManagerTest, TheFirstSceneCreatesTheFiveManagersInOrderAndLaterScenesNone) {
    Enter("TitleScene");
    std::vector<std::string> order;
    for (GameObject* root : world().Roots()) {
        // The scene's own roots are skipped, so the list holds just the objects that outlive a
        // scene change, in the order of Roots().
        if (root->Persistent()) order.push_back(root->name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"GameManager", "SoundManager", "ActiveUtility", "ScreenManager",
                                               "AlertManager"}));
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->EnablePlayerInput);
    EXPECT_EQ(manager->LoadType, LoadType::New);
    Enter("EndingScene");
    EXPECT_EQ(GameManager::Instance(), manager);
    std::size_t persistent = 0;
    for (GameObject* root : world().Roots()) persistent += root->Persistent() ? 1 : 0;
    EXPECT_EQ(persistent, 5u) << "no second set of managers";
}

TEST_F(GameManagerTest, LoadBehindFadesKeepsInputOffUntilTheFadeInEnds) {
    Enter("MainScene");
    Frame();
    GameManager& manager = *GameManager::Instance();
    // The fade-out takes 5 s and the fade-in 4 s, so the scene changes at about 5 s and input
    // returns at about 9 s. The checks fall on both sides of each moment: 4.9 and 5.1 s, then 8.9
    // and 9.2 s.
    manager.LoadScene("EndingScene", 5, 4);
    // No frame has run since the call, so the lock must be taken inside LoadScene itself, leaving
    // no frame in which the player could still act.
    EXPECT_FALSE(manager.EnablePlayerInput);
    RunFor(4.9);
    EXPECT_EQ(world().SceneName(), "MainScene");
    RunFor(0.2);
    EXPECT_EQ(world().SceneName(), "EndingScene") << "the ending replaces the main scene once covered";
    EXPECT_FALSE(manager.EnablePlayerInput);
    RunFor(3.8);
    EXPECT_FALSE(manager.EnablePlayerInput);
    RunFor(0.3);
    EXPECT_TRUE(manager.EnablePlayerInput);
    EXPECT_FALSE(ScreenManager::Instance()->Canvas->gameObject().ActiveSelf()) << "the overlay is hidden again";
}

TEST_F(GameManagerTest, InputComesBackOnlyWhenEveryLockIsReleasedInAnyOrder) {
    Enter("MainScene");
    GameManager& manager = *GameManager::Instance();
    const std::string a = manager.AddPlayerInputLock("a");
    const std::string b = manager.AddPlayerInputLock("b");
    EXPECT_NE(a, b);
    EXPECT_FALSE(manager.EnablePlayerInput);
    manager.RemovePlayerInputLock(a);
    // Locks are held by key: if they were merely counted, this second removal would bring two
    // locks down to zero and free the input while b still holds it.
    manager.RemovePlayerInputLock(a);  // twice: nothing more
    EXPECT_FALSE(manager.EnablePlayerInput) << "b still holds";
    // The holders are listed by the name given to AddPlayerInputLock, not by the key it returned.
    EXPECT_EQ(manager.PlayerInputHolders(), std::vector<std::string>{"b"});
    manager.RemovePlayerInputLock("not a key");
    EXPECT_FALSE(manager.EnablePlayerInput);
    manager.RemovePlayerInputLock(b);
    EXPECT_TRUE(manager.EnablePlayerInput);
}

TEST_F(GameManagerTest, ALockReleasedDuringASceneChangeLeavesItsLockUntilTheFadeInEnds) {
    Enter("MainScene");
    Frame();
    GameManager& manager = *GameManager::Instance();
    // Two locks overlap here, this one and the scene change's own. Releasing this one 0.2 s into
    // the fade-out must not free the input; the checks at 8.9 and 9.1 s bracket the end of the 5 +
    // 4 s change.
    const std::string event = manager.AddPlayerInputLock("an event");
    manager.LoadScene("EndingScene", 5, 4);
    RunFor(0.2);
    manager.RemovePlayerInputLock(event);
    EXPECT_FALSE(manager.EnablePlayerInput) << "the fade-out has begun";
    RunFor(8.7);
    EXPECT_EQ(world().SceneName(), "EndingScene");
    EXPECT_FALSE(manager.EnablePlayerInput);
    RunFor(0.2);
    EXPECT_TRUE(manager.EnablePlayerInput);
}

TEST_F(GameManagerTest, ReviewOnlyLogsAndTheLinksGoToTheUrlOpener) {
    Enter("TitleScene");
    GameManager& manager = *GameManager::Instance();
    // Taken after the scene is entered, so lines logged while it loaded cannot satisfy the checks
    // below.
    const auto before = Log::Count();
    manager.Review();
    EXPECT_TRUE(Log::ContainsSince(before, "Android"));
    manager.OpenReviewPage();
    EXPECT_TRUE(Log::ContainsSince(before, manager.AppInfo.Android_ReviewUrl));
    manager.OtherApps();
    EXPECT_TRUE(Log::ContainsSince(before, manager.AppInfo.Android_OtherApps));
}

}  // namespace
}  // namespace kagi::test
