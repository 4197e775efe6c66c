// The content check reads a player's saves as the game reads them at start:
// a journal a crash left over the files, a missing table from its backup,
// the event table carried over the shipped one by id, items the stage does
// not have left out; of an id in two rows the first counts, and a table not
// saved is the shipped one; and it never writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/SavedState.h"
#include "engine/resources/Resources.h"
#include "engine/storage/WriteJournal.h"
#include "integration/ProcessRunner.h"
#include "scenes/StageAssets.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

const std::string EVENTS = "Id,IsDone,IsOpenHint,IsOpenHint2\ne1017,True,False,False\ne1001,True,False,False";
const std::string ITEMS = "Id,Name,State\ni1008,封筒,0";

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        StageAssets::Install();  // the shipped tables and item templates are built from the stage file
    }

    SolverStart Read() {
        const std::set<std::string> before = Names(folder.path());
        std::string why;
        const auto start = ReadSavedState(folder.path(), why);
        EXPECT_TRUE(start) << why;
        EXPECT_EQ(Names(folder.path()), before) << "the check writes nothing";
        return start.value_or(SolverStart{});
    }
    void Write(const std::string& name, const std::string& text) { WriteFile(folder.path() / name, text); }

    TempFolder folder;
};

TEST_F(SavedStateTest, AJournalLeftByACrashIsReadOverTheFiles) {
    Write("Event", EVENTS);
    Write("Item", ITEMS);
    Write("Journal", WriteJournal::Encode({{"Event", EVENTS + "\ne1005,True,False,False", BackupPolicy::Keep},
                                           {"Item", ITEMS + "\ni1007,ハサミ,0", BackupPolicy::Keep}}));
    const SolverStart start = Read();
    EXPECT_EQ(start.eventsDone, (std::vector<std::string>{"e1017", "e1001", "e1005"}));
    EXPECT_EQ(start.itemsHeld, (std::vector<std::string>{"i1008", "i1007"}));

    Write("Journal", "kagi-journal 1\nfile Event keep 3\nab");  // cut short: the files stand
    EXPECT_EQ(Read().eventsDone, (std::vector<std::string>{"e1017", "e1001"}));
}

TEST_F(SavedStateTest, MissingTablesComeFromTheirBackupsStaleRowsAndUnknownItemsAreLeftOut) {
    Write("Event.bak", "Id,IsDone,IsOpenHint,IsOpenHint2\ne0999,True,False,False\ne1001,True,False,False");
    Write("Item.bak", ITEMS + "\ni9999,謎,0\n../../x,x,0");
    const SolverStart start = Read();
    EXPECT_EQ(start.eventsDone, std::vector<std::string>{"e1001"});
    EXPECT_EQ(start.itemsHeld, std::vector<std::string>{"i1008"});
}

Event Row(const std::string& id, bool done) {
    Event row;
    row.Id = id;
    row.IsDone = done;
    return row;
}

TEST(SavedState, OfAnIdInTwoRowsTheFirstCounts) {
    EXPECT_EQ(DoneEvents({Row("e1", false), Row("e1", true), Row("e2", true)}), (std::vector<std::string>{"e2"}));
    EXPECT_EQ(DoneEvents({Row("e1", true), Row("e1", false)}), (std::vector<std::string>{"e1"}));
}

TEST_F(SavedStateTest, ATableNotSavedIsTheShippedOne) {
    Write("Item", "\xEF\xBB\xBFId,Name,State\ni1001,key,0\ni1001,key,0");
    const SolverStart start = Read();
    EXPECT_TRUE(start.eventsShipped);
    EXPECT_FALSE(start.itemsShipped);
    EXPECT_EQ(start.itemsHeld, (std::vector<std::string>{"i1001", "i1001"}));
}

}  // namespace
}  // namespace kagi::test
