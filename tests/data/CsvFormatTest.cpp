// The table text format: line endings, blank and malformed lines, value
// kinds, the saved file's bytes and save/load round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/CsvText.h"
#include "data/SampleTable.h"
#include "data/TableFixture.h"

namespace kagi::test {
namespace {

// Runs small texts through SampleCsv and the CsvText functions and compares the records, log
// messages and bytes that come out. A table loads while it is constructed, so its text must be in
// place before that. ConvertToText gives the table as text without the byte-order mark, while
// ReadSaved shows the exact bytes that Save wrote. A saved file takes precedence over the shipped
// text, so a test that saves and then builds another table is reading its own file back.
class CsvFormat : public TableFixture {
protected:
    // Loads the table "Sample" from `text` as its shipped text (a saved
    // file is read strictly: see CsvRecoveryTest).
    std::unique_ptr<SampleCsv> LoadText(std::string_view text) {
        UseShippedText("Sample", text);
        return std::make_unique<SampleCsv>();
    }
};

TEST_F(CsvFormat, LineEndingsBlankLinesAndByteOrderMarkReadAlike) {
    const std::string canonical = "Id,Name,Count\na,x,1\nb,y,2";
    const std::string variants[] = {
        "Id,Name,Count\na,x,1\nb,y,2\n",           "Id,Name,Count\r\na,x,1\r\nb,y,2\r\n",
        "\xEF\xBB\xBFId,Name,Count\na,x,1\nb,y,2", "\n  \nId,Name,Count\n\na,x,1\n\n\nb,y,2\n\n \t\n",
        "Id,Name,Co\runt\na,x,1\r\r\nb,y,2\r",  // a CR is deleted wherever it is
    };
    // Each variant must come out as the same text, so the byte-order mark, blank lines and
    // carriage returns leave no trace in the names or values. Were the mark kept, the first column
    // would not equal "Id".
    for (const std::string& text : variants) {
        SCOPED_TRACE(text);
        auto table = LoadText(text);
        EXPECT_EQ(table->ConvertToText(), canonical);
        EXPECT_EQ(table->HeaderElements.front(), "Id");
    }
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CsvFormat, LinesWithAnotherFieldCountAreDroppedWithWarning) {
    // The trailing comma in "b,y," opens an empty third field, one more than the header has. The
    // line without a comma is skipped without a warning, which is why only two are expected for
    // three dropped lines.
    auto table = LoadText("Id,Name\na,x\nb,y,\nno comma here\nc,z,1,2\nd,w");
    ASSERT_EQ(table->All().size(), 2u);
    EXPECT_EQ(table->All()[0].Id, "a");
    EXPECT_EQ(table->All()[1].Id, "d");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"can't load: b,y,", "can't load: c,z,1,2"}));

    table->Save();
    // Only the rows held in memory are written, so the dropped lines are gone from the saved file.
    // No line feed follows the last row.
    EXPECT_EQ(ReadSaved("Sample"), std::string(CsvText::BOM) + "Id,Name\na,x\nd,w");
}

TEST_F(CsvFormat, SingleColumnHeaderLoadsNoRecord) {
    // The rows have one field, as the header does, but a line without a comma is never taken as a
    // record, so a table of one column stays empty.
    auto table = LoadText("Id\na\nb");
    EXPECT_EQ(table->HeaderElements, std::vector<std::string>{"Id"});
    EXPECT_TRUE(table->All().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CsvFormat, TruthValues) {
    const std::pair<std::string, bool> cases[] = {
        {"1", true},  {"True", true}, {"true", true},   {"TRUE", false},  {"yes", false},
        {"0", false}, {"", false},    {"False", false}, {" True", false},
    };
    for (const auto& [field, expected] : cases) {
        // Starts at the opposite of the expected value, so a Read that left it untouched would
        // fail. Unknown words such as "yes" are no error here: Read returns true and stores false.
        bool value = !expected;
        EXPECT_TRUE(CsvText::Read(field, value));
        EXPECT_EQ(value, expected) << '"' << field << '"';
    }
}

TEST_F(CsvFormat, NumberFields) {
    struct Case {
        std::string field;
        bool parses;
        double value;  // expected when it parses
    };
    // An empty field is a valid zero and spaces around a number are ignored. The two limits of a
    // 32-bit integer parse; 2147483648, one above the upper limit, is refused and not wrapped
    // round.
    const Case ints[] = {{"", true, 0},
                         {"42", true, 42},
                         {"-7", true, -7},
                         {"+3", true, 3},
                         {" 5 ", true, 5},
                         {"2147483647", true, 2147483647},
                         {"-2147483648", true, -2147483648.0},
                         {"2147483648", false, 0},
                         {"1.5", false, 0},
                         {"abc", false, 0},
                         {"1e3", false, 0},
                         {"-", false, 0},
                         {"+-1", false, 0}};
    for (const Case& c : ints) {
        // 99 is in none of the cases, so it shows that a refused field leaves the old value in
        // place.
        std::int32_t value = 99;
        EXPECT_EQ(CsvText::Read(c.field, value), c.parses) << '"' << c.field << '"';
        EXPECT_EQ(value, c.parses ? static_cast<std::int32_t>(c.value) : 99) << '"' << c.field << '"';
    }
    const Case reals[] = {{"", true, 0},          {"1.5", true, 1.5}, {"-0.25", true, -0.25}, {"1e3", true, 1000},
                          {"2.5E-1", true, 0.25}, {"+.5", true, 0.5}, {"7", true, 7},         {"1,5", false, 0},
                          {"1.2.3", false, 0},    {"x", false, 0},    {"1e", false, 0}};
    for (const Case& c : reals) {
        float single = 99;
        double precise = 99;
        EXPECT_EQ(CsvText::Read(c.field, single), c.parses) << '"' << c.field << '"';
        EXPECT_EQ(CsvText::Read(c.field, precise), c.parses) << '"' << c.field << '"';
        EXPECT_FLOAT_EQ(single, c.parses ? static_cast<float>(c.value) : 99.0f) << '"' << c.field << '"';
        EXPECT_DOUBLE_EQ(precise, c.parses ? c.value : 99.0) << '"' << c.field << '"';
    }
}

TEST_F(CsvFormat, TextFormsOfValues) {
    // Floats are written with at most seven significant digits. 3.14159265 becomes 3.141593;
    // 1234567 just fits and stays plain, while 123456789 has nine digits before the point and goes
    // to the exponent form.
    const std::pair<float, std::string> floats[] = {
        {1.0f, "1"},
        {0.7f, "0.7"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {3.14159265f, "3.141593"},
        {123456789.0f, "1.234568e+08"},
        {1e-5f, "1e-05"},
        {0.0f, "0"},
        {1234567.0f, "1234567"},
    };
    for (const auto& [value, text] : floats) {
        std::string out;
        CsvText::Write(out, value);
        EXPECT_EQ(out, text);
    }
    std::string out;
    CsvText::Write(out, 0.1);
    out += ' ';
    CsvText::Write(out, std::int32_t{-12});
    out += ' ';
    CsvText::Write(out, true);
    out += ' ';
    CsvText::Write(out, false);
    out += ' ';
    // A list becomes one field, its parts joined by a slash.
    CsvText::Write(out, std::vector<std::string>{"a", "b"});
    EXPECT_EQ(out, "0.1 -12 True False a/b");
}

// The scans work eight bytes at a time: put the byte of interest at every
// offset around those words.
TEST_F(CsvFormat, ScansFindEveryByteWherever) {
    struct Fault {
        std::string bytes;
        std::string_view what;
        bool atEnd;  // a sequence cut short by the end of the text
    };
    // The NUL is built by count because a string made from the literal "\0" would stop at that
    // byte and be empty.
    const Fault faults[] = {
        {std::string(1, '\0'), "NUL byte", false},
        {"\xFF", "invalid UTF-8", false},
        {"\x80", "invalid UTF-8", false},
        {"\xC0\xAF", "invalid UTF-8", false},          // overlong
        {"\xED\xA0\x80", "invalid UTF-8", false},      // surrogate
        {"\xF4\x90\x80\x80", "invalid UTF-8", false},  // above U+10FFFF
        {"\xE6\x97", "invalid UTF-8", true},
    };
    // Offsets 0 to 19 put the byte at each position of two whole eight-byte words and in the first
    // half of a third.
    for (std::size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        std::string prefix(at, 'a');
        if (at > 1) prefix[1] = '\n';
        const std::size_t line = at > 1 ? 2 : 1;
        const std::string suffix(12, 'b');
        for (const Fault& f : faults) {
            // The cut-off sequence gets no suffix, so that the text really ends inside the
            // character.
            auto fault = CsvText::FindEncodingFault(prefix + f.bytes + (f.atEnd ? "" : suffix));
            ASSERT_TRUE(fault.has_value()) << f.what;
            EXPECT_EQ(fault->what, f.what);
            EXPECT_EQ(fault->line, line);
        }
        // Valid characters of three and four bytes must pass at each offset too, also where they
        // straddle two words.
        EXPECT_FALSE(CsvText::FindEncodingFault(prefix + "日\xF0\x9F\x94\x91" + suffix).has_value());

        // 0x8A is 0x0A with the top bit set, so a word-wise comparison that dropped that bit would
        // count it. With `at` 5 the right count is 4: one in the prefix, two in the middle, one at
        // the end.
        const std::string feeds = prefix + "\x8A\n\n" + std::string(at, 'c') + "\n";  // 0x8A is no LF
        EXPECT_EQ(CsvText::CountLineFeeds(feeds),
                  static_cast<std::size_t>(std::count(feeds.begin(), feeds.end(), '\n')));
    }
}

TEST_F(CsvFormat, ColumnsOfEveryKindLoadFromText) {
    // The second row has eight fields like the header, all empty but the Id. It is therefore kept,
    // and each empty field gives zero, false or an empty list.
    auto table = LoadText("Id,Name,Count,Flag,Ratio,Precise,Tags,Secret\nk,名前,-3,true,0.5,2.25,a/b/c,s\nz,,,,,,,");
    ASSERT_EQ(table->All().size(), 2u);
    const Sample& full = table->All()[0];
    EXPECT_EQ(full.Name, "名前");
    EXPECT_EQ(full.Count, -3);
    EXPECT_TRUE(full.Flag);
    EXPECT_FLOAT_EQ(full.Ratio, 0.5f);
    EXPECT_DOUBLE_EQ(full.Precise, 2.25);
    EXPECT_EQ(full.Tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(full.Secret(), "s");
    const Sample& empty = table->All()[1];
    EXPECT_EQ(empty.Count, 0);
    EXPECT_FALSE(empty.Flag);
    EXPECT_EQ(empty.Ratio, 0.0f);
    EXPECT_EQ(empty.Precise, 0.0);
    EXPECT_TRUE(empty.Tags.empty());
}

TEST_F(CsvFormat, SavedFileBytes) {
    auto table = LoadText("Id,Count\na,1");
    // DeleteAll returns the table itself, so Save can be chained. An empty table is still written
    // with its header, from which the next load takes its columns.
    table->DeleteAll().Save();
    EXPECT_EQ(ReadSaved("Sample"), "\xEF\xBB\xBFId,Count");

    auto reloaded = std::make_unique<SampleCsv>();
    EXPECT_EQ(reloaded->HeaderElements, (std::vector<std::string>{"Id", "Count"}));
    EXPECT_TRUE(reloaded->All().empty());

    Sample row;
    row.Id = "b";
    row.Count = 5;
    reloaded->Add(row);
    reloaded->Save();
    // Only the columns of the header are written, so the record's other fields do not appear in
    // the file.
    EXPECT_EQ(ReadSaved("Sample"), "\xEF\xBB\xBFId,Count\nb,5");
}

TEST_F(CsvFormat, SaveThenLoadKeepsRecordsOrderAndHeaderOrder) {
    auto table = LoadText("Flag,Precise,Id,Ratio,Count,Name,Tags");
    // 1/3 cannot be written exactly in seven digits, 1e10 needs an exponent and -0.0078125 is
    // exact in binary, so both rounded and exact values make the round trip.
    const float ratios[] = {0.1f, 1.0f / 3.0f, 1e10f, -0.0078125f};
    for (int i = 0; i < 4; ++i) {
        Sample row;
        // The ids run from r3 down to r0, so a table that sorted its rows on saving or loading
        // would be noticed.
        row.Id = "r" + std::to_string(3 - i);
        row.Name = "名前" + std::to_string(i);
        row.Count = i * 1000 - 1500;
        row.Flag = i % 2 == 0;
        row.Ratio = ratios[i];
        row.Precise = 1.0 / (i + 3);
        row.Tags = {"t" + std::to_string(i), "u"};
        table->Add(row);
    }
    ASSERT_TRUE(table->Save());
    const std::string text = ReadSaved("Sample");
    // The header starts with Flag, not Id, and the values follow that order: for i = 0 they are
    // True, 1/3, r3, 0.1 and -1500.
    EXPECT_EQ(text.find("\xEF\xBB\xBF"
                        "Flag,Precise,Id,Ratio,Count,Name,Tags\nTrue,0.3333333333333333,r3,0.1,-1500,"),
              0u);

    SampleCsv reloaded;
    EXPECT_EQ(reloaded.HeaderElements, table->HeaderElements);
    ASSERT_EQ(reloaded.All().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Sample& a = table->All()[i];
        const Sample& b = reloaded.All()[i];
        EXPECT_EQ(a.Id, b.Id);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Count, b.Count);
        EXPECT_EQ(a.Flag, b.Flag);
        EXPECT_FLOAT_EQ(a.Ratio, b.Ratio);  // 7 significant digits
        EXPECT_EQ(a.Precise, b.Precise);    // shortest round trip is exact
        EXPECT_EQ(a.Tags, b.Tags);
    }
    EXPECT_EQ(reloaded.ConvertToText(), table->ConvertToText());
}

TEST_F(CsvFormat, UnknownColumnAndUnsupportedKind) {
    auto table = LoadText("Id,Missing,Big,id\na,1,2,3\nb,4,5,6");
    ASSERT_EQ(table->All().size(), 2u);
    // The text says 2 for this row, yet Big is 7: a column of an unsupported kind is reported and
    // its text is not read.
    EXPECT_EQ(table->All()[0].Big, 7);
    EXPECT_EQ(table->All()[0].Id, "a");
    const std::string unknown = "Missing\tが定義されていません";
    const std::string lower = "id\tが定義されていません";  // exact, case-sensitive names
    // The messages come for each row, in column order, so two unknown columns in two rows give
    // four warnings, and Big gives two errors.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{unknown, lower, unknown, lower}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Undefine:long", "Undefine:long"}));
    EXPECT_EQ(table->HeaderElements, (std::vector<std::string>{"Id", "Missing", "Big", "id"}));
    // Columns that cannot be read stay in the header but are written empty, so the values the text
    // had for them do not survive a save.
    EXPECT_EQ(table->ConvertToText(), "Id,Missing,Big,id\na,,,\nb,,,");
}

TEST_F(CsvFormat, RecordFilledByName) {
    Sample row;
    EXPECT_TRUE(row.Load({{"Id", "x"}, {"Count", "12"}, {"Secret", "hidden"}, {"Flag", "True"}}));
    EXPECT_EQ(row.Id, "x");
    EXPECT_EQ(row.Count, 12);
    EXPECT_EQ(row.Secret(), "hidden");
    EXPECT_TRUE(row.Flag);

    // A bad value returns false and keeps the old one. An unknown column only warns and returns
    // true, so the result alone does not tell whether anything was stored.
    EXPECT_FALSE(row.SetField("Count", "twelve"));
    EXPECT_EQ(row.Count, 12);
    EXPECT_TRUE(row.SetField("count", "1"));
    EXPECT_EQ(row.Count, 12);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"count\tが定義されていません"});

    CsvEntity& base = row;  // the lookup follows the record's actual class
    EXPECT_TRUE(base.SetField("Name", "名"));
    EXPECT_EQ(row.Name, "名");
}

TEST_F(CsvFormat, ParseLineAppendsOrRefuses) {
    auto table = LoadText("Id,Count");
    EXPECT_TRUE(table->ParseLine("a,1"));
    EXPECT_FALSE(table->ParseLine("b,x"));
    // A line without a comma counts as skipped: the result is true, but no record is added and no
    // error logged. False is kept for a value that does not parse.
    EXPECT_TRUE(table->ParseLine("lonely"));
    ASSERT_EQ(table->All().size(), 1u);
    EXPECT_EQ(table->All()[0].Id, "a");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Count"), std::string::npos);
}

TEST_F(CsvFormat, DuplicateIds) {
    auto table = LoadText("Id,Count\na,1\nb,2\na,3\nb,4\na,5");
    ASSERT_NE(table->GetById("a"), nullptr);
    // With repeated ids the lookup gives the first row, here Count 1 and not 3 or 5.
    EXPECT_EQ(table->GetById("a")->Count, 1);
    EXPECT_EQ(table->GetById("A"), nullptr);

    // DeleteById removes one row, the last with that id, so "a,5" goes and the lookup still finds
    // "a,1". An id the table does not hold changes nothing.
    table->DeleteById("a");
    table->DeleteById("zz");
    EXPECT_EQ(table->ConvertToText(), "Id,Count\na,1\nb,2\na,3\nb,4");
    EXPECT_EQ(table->GetById("a")->Count, 1);

    // DeleteAll with an id removes each row that has it, here both "b" rows, and returns the same
    // table.
    EXPECT_EQ(&table->DeleteAll("b"), table.get());
    EXPECT_EQ(table->ConvertToText(), "Id,Count\na,1\na,3");
    table->DeleteAll();
    EXPECT_EQ(table->ConvertToText(), "Id,Count");
}

TEST_F(CsvFormat, SavedFileWinsOverShippedText) {
    UseShippedText("Sample", "Id,Count\nshipped,1");
    EXPECT_EQ(SampleCsv().ConvertToText(), "Id,Count\nshipped,1");

    WriteSaved("Sample", "\xEF\xBB\xBFId,Count\nsaved,2");
    EXPECT_EQ(SampleCsv().ConvertToText(), "Id,Count\nsaved,2");

    SampleCsv table;
    table.DeleteAll().Save();
    // The header-only file still wins over the shipped text; otherwise deleted rows would come
    // back at the next load.
    EXPECT_EQ(SampleCsv().ConvertToText(), "Id,Count");  // an emptied table stays empty
}

TEST_F(CsvFormat, MissingShippedTextGivesEmptyTableWithDeclaredColumns) {
    // Gives a text to another table only, so Sample finds none and takes its header from the
    // record's declared columns. Big is not among them.
    UseShippedText("Other", "Id\n");
    SampleCsv table;
    EXPECT_TRUE(table.All().empty());
    EXPECT_EQ(table.HeaderElements,
              (std::vector<std::string>{"Id", "Name", "Count", "Flag", "Ratio", "Precise", "Tags", "Secret"}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Data/Sample"), std::string::npos);
}

}  // namespace
}  // namespace kagi::test
