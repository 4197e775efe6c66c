// Saves under SIGKILL: a child process plays and saves in a loop (the sound
// settings, opening hints, events that give items, starting over) and is
// killed at random moments. After each kill every table loads without
// damage, holds a state the child saved, and the event and item tables
// together still allow finishing the game: every event done has its item.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "data/TableFixture.h"
#include "scenes/TitleScene.h"

namespace kagi::test::crash_during_saves {
namespace {

constexpr int KILLS = 200;
constexpr int EVENTS = 5;  // the first rows of the shipped event table

// Ids of the first shipped events, read before the first child starts.
std::vector<std::string>& EventIds() {
    static std::vector<std::string> ids;
    return ids;
}
const std::string& EventId(int j) { return EventIds()[static_cast<std::size_t>(j)]; }
std::string ItemId(int j) { return "i900" + std::to_string(j + 1); }

// The child: plays from whatever the data folder holds, for ever.
[[noreturn]] void PlayAndSaveForEver() {
    Log::SetEcho(false);
    Storage::FinishInterruptedWrite();
    Storage::RemoveStrayTemporaries();
    CsvCache::Reset();
    for (int round = 0;; ++round) {
        EventCsv& events = EventCsv::GetCsv();
        ItemCsv& items = ItemCsv::GetCsv();
        SettingsCsv& settings = SettingsCsv::GetCsv();
        for (int j = 0; j < EVENTS; ++j) {
            settings.Settings().MusicVolume = static_cast<float>((round + j) % 10) / 10.0f;
            settings.Settings().SoundEffect = (round + j) % 2 == 0;
            settings.Save();
            if (Event* event = events.GetEvent(EventId(j))) event->IsOpenHint = true;
            events.Save();
            if (events.IsDone(EventId(j))) continue;
            // An event that gives an item: the item is saved first.
            Item item;
            item.Id = ItemId(j);
            item.Name = "道具";
            items.Add(item);
            items.Save();
            events.Done(EventId(j));
        }
        TitleScene().InitializeData();
    }
}

class CrashDuringSaves : public TableFixture {};

TEST_F(CrashDuringSaves, EveryKillLeavesSoundTablesFromWhichTheGameCanBeFinished) {
    const std::size_t shippedRows = EventCsv::GetCsv().All().size();
    ASSERT_GE(shippedRows, static_cast<std::size_t>(EVENTS));
    EventIds().clear();
    for (int j = 0; j < EVENTS; ++j) EventIds().push_back(EventCsv::GetCsv().All()[static_cast<std::size_t>(j)].Id);
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> microseconds(200, 12000);
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayAndSaveForEver();
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died on its own";

        CsvCache::Reset();
        MarkLog();
        Storage::FinishInterruptedWrite();  // as the game's start does
        Storage::RemoveStrayTemporaries();
        EventCsv& events = EventCsv::GetCsv();
        ItemCsv& items = ItemCsv::GetCsv();
        const kagi::Settings& settings = SettingsCsv::GetCsv().Settings();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        ASSERT_TRUE(Warnings().empty()) << Warnings().front();

        // The states the child saves.
        ASSERT_EQ(events.All().size(), shippedRows);
        const float tenths = settings.MusicVolume * 10.0f;
        EXPECT_TRUE(settings.MusicVolume == 1.0f || std::fabs(tenths - std::round(tenths)) < 1e-4f)
            << settings.MusicVolume;
        for (const Item& item : items.All()) EXPECT_EQ(item.Name, "道具");
        // Finishable: each event done has given its item.
        for (int j = 0; j < EVENTS; ++j) {
            if (!events.IsDone(EventId(j))) continue;
            EXPECT_NE(items.GetById(ItemId(j)), nullptr) << EventId(j) << " is done but " << ItemId(j) << " is gone";
        }
        for (const std::string& name : SavedNames()) {
            EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace kagi::test::crash_during_saves
