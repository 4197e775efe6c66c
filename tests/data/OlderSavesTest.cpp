// Saved tables from another version of the stage, and tables gone missing:
// the saved event table carried over the shipped one by id for each shape
// of change (rows added, removed, renamed with and without the shipped list
// of renames, reordered, repeated), with the old file kept aside and the new
// shape saved at once; a missing table read from its backup; a "Hint" file
// in the data folder ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "data/ItemCsv.h"
#include "data/TableFixture.h"

namespace kagi::test {
namespace {

constexpr const char* HEADER = "Id,IsDone,IsOpenHint,IsOpenHint2";

// "e1:TH" = a row e1 done with its hint open; "e2" = a row with nothing set.
std::string Table(const std::vector<std::string>& rows) {
    std::string text = HEADER;
    for (const std::string& row : rows) {
        const auto colon = row.find(':');
        const std::string flags = colon == std::string::npos ? "" : row.substr(colon + 1);
        auto flag = [&flags](char c) { return flags.find(c) != std::string::npos ? ",True" : ",False"; };
        text += "\n" + row.substr(0, colon) + flag('D') + flag('H') + flag('2');
    }
    return text;
}

struct Shape {
    const char* name;
    std::vector<std::string> saved;     ///< the saved rows (the older stage's)
    std::vector<std::string> expected;  ///< the rows after the carry-over
    std::string warned;                 ///< part of the warning; empty: none
    bool rewritten;                     ///< the saved file is rewritten at once
    std::string renames;                ///< the shipped list of renames; empty: none shipped
};

// The stage now has e1, e2, e3, e4 in this order.
const std::vector<std::string> SHIPPED = {"e1", "e2", "e3", "e4"};

const Shape SHAPES[] = {
    {"same", {"e1:D", "e2:DH", "e3", "e4"}, {"e1:D", "e2:DH", "e3", "e4"}, "", false, ""},
    {"added", {"e1:D", "e3:D"}, {"e1:D", "e2", "e3:D", "e4"}, "", true, ""},
    {"removed", {"e1:D", "e0:DH", "e2:D", "e3", "e4"}, {"e1:D", "e2:D", "e3", "e4"}, "no events e0", true, ""},
    {"renamed", {"e1:D", "old2:DH2", "e3", "e4"}, {"e1:D", "e2", "e3", "e4"}, "no events old2", true, ""},
    {"renamedlisted", {"e1:D", "old2:DH2", "e3", "e4"}, {"e1:D", "e2:DH2", "e3", "e4"}, "", true, "From,To\nold2,e2"},
    {"reordered", {"e3", "e1:D", "e4", "e2:H"}, {"e1:D", "e2:H", "e3", "e4"}, "", true, ""},
    {"repeated", {"e1:D", "e2:D", "e2", "e3", "e4"}, {"e1:D", "e2:D", "e3", "e4"}, "rows twice: e2", true, ""},
};

class OlderSaves : public TableFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(OlderSaves, TheSavedEventTableIsCarriedOverTheShippedOneById) {
    const Shape& shape = GetParam();
    UseShippedText("Event", Table(SHIPPED));
    if (!shape.renames.empty()) UseShippedText("EventRenames", shape.renames);
    const std::string saved = BOM + Table(shape.saved);
    WriteSaved("Event", saved);

    EventCsv& events = EventCsv::GetCsv();
    EXPECT_EQ(events.ConvertToText(), Table(shape.expected));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    if (shape.warned.empty()) {
        EXPECT_TRUE(Warnings().empty()) << Warnings().front();
        EXPECT_EQ(ReadSaved("Event.old.1"), "<absent>");
    } else {
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(shape.warned), std::string::npos) << Warnings()[0];
        EXPECT_NE(Warnings()[0].find("kept as Event.old.1"), std::string::npos) << Warnings()[0];
        EXPECT_EQ(ReadSaved("Event.old.1"), saved) << "the old file is kept whole";
    }
    EXPECT_EQ(ReadSaved("Event"), shape.rewritten ? BOM + Table(shape.expected) : saved);
    for (const std::string& name : SavedNames()) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;

    // The next start reads the new shape quietly.
    CsvCache::Reset();
    MarkLog();
    EXPECT_EQ(EventCsv::GetCsv().ConvertToText(), Table(shape.expected));
    EXPECT_TRUE(Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, OlderSaves, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

class MissingTables : public TableFixture {};

TEST_F(MissingTables, AMissingTableIsReadFromItsSoundBackupAndSavedAtOnce) {
    const std::string items = BOM + "Id,Name,State\ni1001,小さな鍵,0\ni1013,からくり箱,0";
    WriteSaved("Item.bak", items);
    EXPECT_EQ(ItemCsv::GetCsv().All().size(), 2u);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Item is missing; its backup"), std::string::npos) << Warnings()[0];
    EXPECT_EQ(ReadSaved("Item"), items);

    // A damaged backup is not used: the table starts as shipped, and says so.
    CsvCache::Reset();
    std::filesystem::remove(DataDir() / "Item");
    WriteSaved("Item.bak", "Id,Name,State\ni1001,,x");
    MarkLog();
    EXPECT_TRUE(ItemCsv::GetCsv().All().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("its backup is damaged"), std::string::npos) << Errors()[0];
}

TEST_F(MissingTables, AHintFileInTheDataFolderIsIgnored) {
    const std::string shipped = HintCsv::GetCsv().ConvertToText();
    ASSERT_FALSE(HintCsv::GetCsv().All().empty());
    CsvCache::Reset();
    WriteSaved("Hint", BOM + "Id,Text\ne1017,a hint from elsewhere");
    WriteSaved("Hint.bak", BOM + "Id,Text\ne1017,another");
    EXPECT_EQ(HintCsv::GetCsv().ConvertToText(), shipped);
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace kagi::test
