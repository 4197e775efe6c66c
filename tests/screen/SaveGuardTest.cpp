// The guard of the saves on the popup's persistent object, driven frame by
// frame with the storage's fault injector: a notice that has to wait (another
// dialog shown, input off) comes later and is never dropped; the tables that
// failed are saved again only when a save of the game comes, never in a loop
// of their own; the end of a spell lets the next failure be told again.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/ManagerFixture.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"
#include "screen/SaveGuard.h"

namespace kagi::test {
namespace {

class SaveGuardTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        manager = &world().CreateObject("GameManager").AddComponent<GameManager>();
        Spawn("Prefabs/AlertManager");
        ASSERT_NE(AlertManager::Instance(), nullptr);
        popup = AlertManager::Instance()->Popup.Get();
        guard = SaveGuard::Instance();
        ASSERT_NE(guard, nullptr);
        Frame();
    }
    void TearDown() override {
        Storage::SetErrorInjector({});
        ManagerFixture::TearDown();
    }

    static void Full() {
        Storage::SetErrorInjector([](WriteStep) { return ENOSPC; });
    }
    // Frames until the queued saves are written and the guard has seen them.
    void Settle() {
        Storage::Flush();
        Frame();
        Storage::Flush();
        Frame();
    }
    bool NoticeShown() const {
        return popup->IsShown() && popup->TitleText->text == std::string(SaveGuard::NOTICE_TITLE);
    }

    GameManager* manager = nullptr;
    Popup* popup = nullptr;
    SaveGuard* guard = nullptr;
};

TEST_F(SaveGuardTest, ANoticeThatMustWaitComesLaterAndIsNeverDropped) {
    EXPECT_FALSE(guard->Failing()) << "the folder took the check at start";
    popup->ShowAlert(std::string("ヒント"), "another dialog", std::nullopt);
    Full();
    ItemCsv::GetCsv().SaveQueued();
    Settle();
    EXPECT_TRUE(guard->Failing());
    EXPECT_EQ(popup->TitleText->text, "ヒント") << "the dialog on screen is left alone";
    popup->Close();
    manager->EnablePlayerInput = false;  // an event completing
    RunFor(1);
    EXPECT_FALSE(popup->IsShown());
    manager->EnablePlayerInput = true;
    Frame();
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(popup->MessageText->text, std::string(SaveGuard::FULL_MESSAGE));
    popup->Close();
    ItemCsv::GetCsv().SaveQueued();
    Settle();
    EXPECT_FALSE(popup->IsShown()) << "once per spell";
}

TEST_F(SaveGuardTest, FailedTablesAreSavedAgainOnlyWhenASaveComesAndASpellEndsWhenAllAreWritten) {
    Full();
    ItemCsv::GetCsv().SaveQueued();
    Settle();
    const WriteHealth failed = Storage::Health();
    RunFor(1);
    EXPECT_EQ(Storage::Health().failed, failed.failed) << "no save of its own without one of the game";
    popup->Close();

    EventCsv::GetCsv().SaveQueued();  // fails, and brings the items along (failing too)
    Settle();
    EXPECT_EQ(Storage::Health().failed, failed.failed + 2);
    RunFor(1);
    EXPECT_EQ(Storage::Health().failed, failed.failed + 2);

    // Room again: the settings' save writes the items and events that failed.
    Storage::SetErrorInjector({});
    SettingsCsv::GetCsv().Save();
    Settle();
    EXPECT_EQ(Storage::Health().failing, std::vector<std::string>{});
    EXPECT_TRUE(Storage::Exists("Item"));
    EXPECT_TRUE(Storage::Exists("Event"));
    Frame();
    EXPECT_FALSE(guard->Failing());

    // A new spell is told again, with the body for a folder that refuses files.
    Storage::SetErrorInjector([](WriteStep step) { return step == WriteStep::Rename ? EACCES : 0; });
    ItemCsv::GetCsv().SaveQueued();
    Settle();
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(popup->MessageText->text, std::string(SaveGuard::REFUSED_MESSAGE));
}

}  // namespace
}  // namespace kagi::test
