// Damaged saved tables that still parse: read strictly, every good row kept,
// lost rows taken from the backup (else the shipped text; items only from
// their backup), the damaged file kept aside under a new number, the log
// saying how many rows came from where, the backup replaced only by a file
// that loaded without damage.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include <sys/stat.h>

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SampleTable.h"
#include "data/SettingsCsv.h"
#include "data/TableFixture.h"

namespace kagi::test::csv_recovery {
namespace {
// Builds tables from damaged saved files and checks the rows recovered, the files left behind and
// the messages logged. Each entry of SHAPES pairs a damaged Event text with the rows it loses and
// a phrase the error must contain. DamagedEvents runs each entry twice, without and with a backup,
// and Expect builds the result from the good rows and the source of the lost ones. SavedTables
// holds the cases with a setup of their own. Files and shipped texts must be in place before a
// table is constructed, since construction loads, recovers and saves.
const std::string HEADER = "Id,IsDone,IsOpenHint,IsOpenHint2";
// Progress the tests start from: two events done, one hint open.
const std::string GOOD_ROWS[] = {"e1001,True,False,False", "e1002,True,True,False", "e1003,False,False,False",
                                 "e1004,False,False,False", "e1005,False,False,False"};
// Only the first two rows differ from GOOD_ROWS. For the other three the table's text cannot show
// where a row came from, so the counts in the log have to.
const std::string SHIPPED_ROW[] = {"e1001,False,False,False", "e1002,False,False,False", "e1003,False,False,False",
                                   "e1004,False,False,False", "e1005,False,False,False"};

// The backup: one save before, when e1002's hint was not yet open.
const std::string BACKUP_ROW[] = {"e1001,True,False,False", "e1002,True,False,False", "e1003,False,False,False",
                                  "e1004,False,False,False", "e1005,False,False,False"};

// The good file with row `at` replaced by `line` and everything after row
// `cutAfter` dropped.
std::string Rows(int at = -1, const std::string& line = "", int cutAfter = 4) {
    // The default `at` of -1 matches no row and gives the whole good file. Rows(2, "e1003,Fa", 2)
    // gives the header, two good rows and the cut one.
    std::string text = HEADER;
    for (int i = 0; i <= cutAfter; ++i) text += "\n" + (i == at ? line : GOOD_ROWS[i]);
    return text;
}

// The table expected: the good rows, with the rows listed in `lost` taken
// from `source` (the shipped rows, or the backup's).
std::vector<int> Lost(std::initializer_list<int> rows) { return rows; }
// `source` must point to five rows in the same order as GOOD_ROWS, as it is read by the same
// index. Lost rows keep their place: with {2, 3, 4} lost, two good rows are followed by three from
// the source.
std::string Expect(const std::vector<int>& lost, const std::string* source = SHIPPED_ROW) {
    std::string text = HEADER;
    for (int i = 0; i < 5; ++i) {
        const bool isLost = std::find(lost.begin(), lost.end(), i) != lost.end();
        text += "\n" + (isLost ? source[i] : GOOD_ROWS[i]);
    }
    return text;
}

struct Shape {
    // Also becomes the test's name once spaces and signs are taken out, so two kinds must differ
    // in their letters or digits.
    const char* kind;
    std::string saved;      // after the byte-order mark
    std::vector<int> lost;  // rows lost to the damage
    const char* problem;    // in the error
};

// 23 bytes of row and 70000 spaces, above the limit of 65536. The row still has four fields, so
// the field count is not what is wrong with it.
const std::string LONG_LINE = "e1003,False,False,False" + std::string(70000, ' ');

const Shape SHAPES[] = {
    {"wrong header", "Id,IsDone,IsOpenHint,Other\n" + Rows().substr(HEADER.size() + 1), Lost({0, 1, 2, 3, 4}),
     "no column Other in the record"},
    {"renamed header", "Id,Done,IsOpenHint,IsOpenHint2\n" + Rows().substr(HEADER.size() + 1), Lost({0, 1, 2, 3, 4}),
     "no column Done"},
    {"missing header", Rows().substr(HEADER.size() + 1), Lost({0, 1, 2, 3, 4}), "line 1: no column e1001"},
    {"header cut short", "Id,IsDone,IsOp", Lost({0, 1, 2, 3, 4}), "no column IsOp"},
    {"header without Id", "IsDone,IsOpenHint\nTrue,False", Lost({0, 1, 2, 3, 4}), "no Id column"},
    {"column twice", "Id,IsDone,IsDone\ne1001,True,True", Lost({0, 1, 2, 3, 4}), "the column IsDone comes twice"},
    {"zero-length file", "", Lost({0, 1, 2, 3, 4}), "empty file"},
    {"first row cut mid-field", Rows(0, "e1001,Tr"), Lost({0}), "line 2: 2 fields, not 4"},
    {"last row cut short", Rows(4, "e1005,Fal"), Lost({4}), "line 6: 2 fields, not 4"},
    {"file cut in a row", Rows(2, "e1003,Fa", 2), Lost({2, 3, 4}), "line 4: 2 fields, not 4"},
    {"row cut to its Id", Rows(2, "e1003"), Lost({2}), "line 4: 1 fields, not 4"},
    {"row cut inside its Id", Rows(2, "e10"), Lost({2}), "line 4: 1 fields, not 4"},
    {"a field too many", Rows(1, "e1002,True,True,False,"), Lost({1}), "line 3: 5 fields, not 4"},
    {"a field too few", Rows(1, "e1002,True,True"), Lost({1}), "line 3: 3 fields, not 4"},
    {"Yes in a truth column", Rows(1, "e1002,Yes,True,False"), Lost({1}),
     "line 3: column IsDone: \"Yes\" is not a truth value (True or False)"},
    {"true in a truth column", Rows(0, "e1001,true,False,False"), Lost({0}), "column IsDone: \"true\""},
    {"row blanked", Rows(2, ""), Lost({2}), "line 4: 1 fields, not 4"},
    {"NUL byte in a row", Rows(3, std::string("e1004,Fa\0se,False,False", 23)), Lost({3}), "line 5: NUL byte"},
    {"invalid UTF-8 in a row", Rows(3, "e1004,F\xC3\x28lse,False,False"), Lost({3}), "line 5: invalid UTF-8"},
    {"line too long", Rows(2, LONG_LINE.c_str()), Lost({2}), "line 4: longer than 65536 bytes"},
};

// The tables' own shipped texts: five events, no items.
class RecoveryFixture : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        std::string shipped = HEADER;
        for (const std::string& row : SHIPPED_ROW) shipped += "\n" + row;
        UseShippedText("Event", shipped);
        // A header without rows, so an item can come only from a saved file or its backup.
        UseShippedText("Item", "Id,Name,State");
    }
};

class DamagedEvents : public RecoveryFixture, public ::testing::WithParamInterface<Shape> {
protected:
    std::string Saved() const { return BOM + GetParam().saved; }
    int Kept() const { return 5 - static_cast<int>(GetParam().lost.size()); }

    // `from` is the source as the log names it. The ASSERT below leaves only this helper, not the
    // test that calls it.
    void ExpectReported(const std::string& from) {
        const Shape& shape = GetParam();
        ASSERT_FALSE(Errors().empty());
        EXPECT_NE(Errors()[0].find(shape.problem), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find("kept as Event.corrupt.1"), std::string::npos) << Errors()[0];
        // For the file cut in a row this reads "Event: 2 rows kept from the saved file, 3 from
        // Data/Event".
        const std::string summary = "Event: " + std::to_string(Kept()) + " rows kept from the saved file, " +
                                    std::to_string(5 - Kept()) + " from " + from;
        bool logged = false;
        for (const std::string& w : Warnings()) logged = logged || w.find(summary) != std::string::npos;
        EXPECT_TRUE(logged) << "no warning says: " << summary;
        // The file kept aside must equal the damaged one byte for byte, with its byte-order mark.
        EXPECT_EQ(ReadSaved("Event.corrupt.1"), Saved());
        // The overlong row has 70023 bytes, so an error that quoted it in full would exceed this
        // bound.
        for (const std::string& line : Errors()) EXPECT_LT(line.size(), 400u) << "a message prints a whole line";
    }
};

TEST_P(DamagedEvents, GoodRowsAreKeptAndLostRowsComeFromTheShippedText) {
    WriteSaved("Event", Saved());
    EventCsv table;
    const std::string expected = Expect(GetParam().lost);
    EXPECT_EQ(table.ConvertToText(), expected);
    ExpectReported("Data/Event");
    EXPECT_EQ(ReadSaved("Event"), BOM + expected) << "the recovered table is saved at once";
    // ReadSaved returns "<absent>" when there is no such file.
    EXPECT_EQ(ReadSaved("Event.bak"), "<absent>") << "a damaged file never becomes the backup";
}

TEST_P(DamagedEvents, LostRowsComeFromASoundBackupWhichTheRecoveryLeavesAlone) {
    // In the backup e1002 is done but its hint is closed, which neither the good nor the shipped
    // row has, so a lost e1002 shows its source.
    const std::string backup = BOM + Expect(Lost({0, 1, 2, 3, 4}), BACKUP_ROW);
    WriteSaved("Event", Saved());
    WriteSaved("Event.bak", backup);
    EventCsv table;
    const std::string expected = Expect(GetParam().lost, BACKUP_ROW);
    EXPECT_EQ(table.ConvertToText(), expected);
    ExpectReported((DataDir() / "Event.bak").string());
    EXPECT_EQ(ReadSaved("Event.bak"), backup);

    // The recovered file is sound: the next save makes it the backup.
    table.GetEvent("e1004")->IsDone = true;
    ASSERT_TRUE(table.Save());
    // Save turns the file it replaces into the backup, so the backup holds the recovered rows
    // without the change to e1004, which is only in the new file.
    EXPECT_EQ(ReadSaved("Event.bak"), BOM + expected);
    EXPECT_TRUE(EventCsv().IsDone("e1004"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedEvents, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string name;
                             for (const char* c = info.param.kind; *c != '\0'; ++c) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "zero-length file" becomes "zerolengthfile". The cast is needed
                                 // because isalnum is undefined for negative char values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

class SavedTables : public RecoveryFixture {};

TEST_F(SavedTables, SoundFileWithAColumnMissingLoadsWithItsDefault) {
    UseShippedText("Event", "Id,IsDone\ne1001,False\ne1002,False");
    WriteSaved("Event", BOM + "Id,IsDone\ne1001,True\ne1002,False");
    EventCsv table;
    EXPECT_TRUE(table.IsDone("e1001"));
    EXPECT_FALSE(table.GetEvent("e1001")->IsOpenHint);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Warnings().empty());
    // A column absent from the header is no damage: nothing is kept aside, and loading does not
    // write the file again.
    EXPECT_EQ(SavedNames(), (std::set<std::string>{"Event"}));
}

TEST_F(SavedTables, ItemsLostToDamageComeOnlyFromTheBackup) {
    const std::string header = "Id,Name,State";
    // The State "x" is not a number, so i1013 is the damaged row.
    WriteSaved("Item", BOM + header + "\ni1011,鍵,0\ni1013,メモ,x\ni1020,箱,0");
    {
        ItemCsv items;
        // With no backup the lost item is left out and the load goes on with the other two; the
        // log then counts 0 rows "from nowhere".
        EXPECT_EQ(items.ConvertToText(), header + "\ni1011,鍵,0\ni1020,箱,0");
        bool logged = false;
        for (const std::string& w : Warnings())
            logged = logged || w.find("Item: 2 rows kept from the saved file, 0 from nowhere") != std::string::npos;
        EXPECT_TRUE(logged);
    }
    MarkLog();
    WriteSaved("Item", BOM + header + "\ni1011,鍵,0\ni1013,メモ,x\ni1020,箱,0");
    WriteSaved("Item.bak", BOM + header + "\ni1011,鍵,0\ni1013,メモ,0");
    ItemCsv items;
    // i1013 returns from the backup to its place between the other two, and i1020, which the
    // backup lacks, is kept from the saved file.
    EXPECT_EQ(items.ConvertToText(), header + "\ni1011,鍵,0\ni1013,メモ,0\ni1020,箱,0");
    // The first load already used number 1, so the second damaged file gets number 2.
    EXPECT_EQ(SavedNames(), (std::set<std::string>{"Item", "Item.bak", "Item.corrupt.1", "Item.corrupt.2"}));
}

TEST_F(SavedTables, DamagedBackupIsNotUsedAndLeftForInspection) {
    // The unknown column Done loses all rows of the saved file, and "Maybe" damages the backup, so
    // only the shipped text is left as a source.
    WriteSaved("Event", BOM + "Id,Done\ne1001,True");
    WriteSaved("Event.bak", BOM + HEADER + "\ne1001,Maybe,False,False");
    EventCsv table;
    EXPECT_EQ(table.ConvertToText(), Expect(Lost({0, 1, 2, 3, 4})));
    bool named = false;
    for (const std::string& e : Errors()) named = named || e.find("Event.bak is damaged too") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(ReadSaved("Event.bak"), BOM + HEADER + "\ne1001,Maybe,False,False");
}

TEST_F(SavedTables, EveryDamagedFileIsKeptUnderItsOwnNumber) {
    for (int i = 1; i <= 3; ++i) {
        // Overwrites the table that the previous round recovered and saved, so each round starts
        // from a new damaged file.
        WriteSaved("Event", BOM + "broken " + std::to_string(i));
        EventCsv table;
    }
    EXPECT_EQ(ReadSaved("Event.corrupt.1"), BOM + "broken 1");
    EXPECT_EQ(ReadSaved("Event.corrupt.3"), BOM + "broken 3");
}

TEST_F(SavedTables, EntriesThatAreNotFilesAreKeptAsideWithoutHanging) {
    // Opening a named pipe for reading waits until something opens it for writing, so a load that
    // did not check the kind of entry first would hang here.
    ASSERT_EQ(mkfifo((DataDir() / "Event").c_str(), 0600), 0);
    std::filesystem::create_directory(DataDir() / "Item");
    EventCsv events;
    ItemCsv items;
    EXPECT_EQ(events.ConvertToText(), Expect(Lost({0, 1, 2, 3, 4})));
    EXPECT_TRUE(items.All().empty());
    // Each entry still has its own kind under the new name, and a regular file with the recovered
    // rows takes the place of the pipe.
    EXPECT_TRUE(std::filesystem::is_fifo(DataDir() / "Event.corrupt.1"));
    EXPECT_TRUE(std::filesystem::is_directory(DataDir() / "Item.corrupt.1"));
    EXPECT_EQ(ReadSaved("Event"), BOM + Expect(Lost({0, 1, 2, 3, 4})));
}

TEST_F(SavedTables, SettingsOutOfRangeAreReplacedByTheDefaultAndNeverSavedBack) {
    // NaN compares false with both limits, so a check that only asks whether the value is below or
    // above the range would let it through.
    for (const char* volume : {"nan", "inf", "-inf", "-5", "1e30", "1.5"}) {
        SCOPED_TRACE(volume);
        // GetCsv hands out a shared table, so without the reset the later rounds would see the
        // first round's settings and not the file just written.
        CsvCache::Reset();
        MarkLog();
        WriteSaved("Settings", BOM + "Id,SoundEffect,MusicVolume\n1,False," + volume);
        SettingsCsv& table = SettingsCsv::GetCsv();
        EXPECT_FLOAT_EQ(table.Settings().MusicVolume, 1.0f);
        EXPECT_FALSE(table.Settings().SoundEffect) << "the rest of the row stays";
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find("MusicVolume"), std::string::npos);
        EXPECT_TRUE(Errors().empty()) << "out of range is not damage";
        ASSERT_TRUE(table.Save());
        // The saved text had three columns, but the file is written with all the declared ones,
        // the added ones at their defaults and the replaced volume as 1.
        EXPECT_EQ(
            ReadSaved("Settings"),
            BOM +
                "Id,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen,WindowPlace\n1,False,1,Normal,,0,,");
    }
}

TEST_F(SavedTables, ShippedTextWithBadLinesLoadsTheRest) {
    UseShippedText("Sample", "Id,Count,Name\na,1,x\nb,oops,y\nc,3,\xFF");
    SampleCsv table;
    // Row b is dropped for its bad number, but row c keeps its invalid byte: in a shipped text an
    // encoding fault is reported without losing the row.
    EXPECT_EQ(table.ConvertToText(), "Id,Count,Name\na,1,x\nc,3,\xFF");
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("Data/Sample:4: invalid UTF-8"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[1].find("Data/Sample:3: column Count: \"oops\" is not a number"), std::string::npos)
        << Errors()[1];
    // Faults in a shipped text neither save the table nor put a file aside.
    EXPECT_EQ(SavedNames(), std::set<std::string>{});
}

}  // namespace
}  // namespace kagi::test::csv_recovery
