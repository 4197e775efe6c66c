// A saved state is read as the game reads its tables: of an id in two rows
// the first counts, and a table not saved is the shipped one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/SavedState.h"
#include "integration/ProcessRunner.h"

namespace kagi {
namespace {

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

TEST(SavedState, ATableNotSavedIsTheShippedOne) {
    test::TempFolder folder;
    std::ofstream(folder.path() / "Item") << "\xEF\xBB\xBFId,Name,State\ni1001,key,0\ni1001,key,0";
    std::string why;
    const std::optional<SolverStart> start = ReadSavedState(folder.path(), why);
    ASSERT_TRUE(start) << why;
    EXPECT_TRUE(start->eventsShipped);
    EXPECT_FALSE(start->itemsShipped);
    EXPECT_EQ(start->itemsHeld, (std::vector<std::string>{"i1001", "i1001"}));
}

}  // namespace
}  // namespace kagi
