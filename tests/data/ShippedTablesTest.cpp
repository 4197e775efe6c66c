// The shipped table texts load without a single warning or error, name only
// known columns and hold what the game relies on.
#include <gtest/gtest.h>

#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "data/TableFixture.h"

namespace kagi::test {
namespace {

// Checks the shipped assets as a first start would see them, with nothing saved that could stand
// in for them. The four tables are built directly instead of through the cache, then checked in
// three passes: a quiet log, known column names, and the contents the game needs.
class ShippedTables : public TableFixture {};

// Works for any of the tables by taking the row type from what All() returns, then looking up each
// header name among that record's columns.
template <class Table>
void ExpectKnownColumns(const Table& table) {
    for (const std::string& name : table.HeaderElements) {
        using Record = typename std::decay_t<decltype(table.All())>::value_type;
        EXPECT_NE(Record::FindColumn(name), nullptr) << table.FileName << ": column " << name;
    }
}

TEST_F(ShippedTables, LoadStrictly) {
    ASSERT_TRUE(SavedNames().empty());
    EventCsv events;
    ItemCsv items;
    HintCsv hints;
    SettingsCsv settings;
    // The streamed front() is evaluated only if the check fails, when the list has at least one
    // line.
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    ExpectKnownColumns(events);
    ExpectKnownColumns(items);
    ExpectKnownColumns(hints);
    ExpectKnownColumns(settings);
    EXPECT_EQ(events.HeaderElements.size(), 4u);
    EXPECT_EQ(items.HeaderElements.size(), 3u);
    EXPECT_EQ(settings.HeaderElements.size(), Settings::AllColumns().size()) << "the columns its text lacks are added";

    // The loops below would pass on an empty table without checking anything.
    ASSERT_FALSE(events.All().empty());
    EXPECT_FALSE(events.IsHasData());
    for (const Event& event : events.All()) {
        EXPECT_NE(hints.GetById(event.Id), nullptr) << "no hint for " << event.Id;
    }
    for (const Hint& hint : hints.All()) {
        EXPECT_FALSE(hint.Text.empty()) << hint.Id;
    }
    // Has to come before Settings(), which would append a default row to an empty table, and those
    // defaults would satisfy the two checks that follow.
    ASSERT_FALSE(settings.All().empty());
    EXPECT_TRUE(settings.Settings().SoundEffect);
    EXPECT_FLOAT_EQ(settings.Settings().MusicVolume, 1.0f);
}

}  // namespace
}  // namespace kagi::test
