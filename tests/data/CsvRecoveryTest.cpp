// A damaged saved table: the file is kept aside as "<name>.corrupt", the
// backup is used when sound, else the shipped text; the game goes on.
#include <gtest/gtest.h>

#include <cctype>

#include "data/SampleTable.h"
#include "data/TableFixture.h"

namespace kagi::test {
namespace {

struct Damage {
    const char* kind;
    std::string bytes;
    const char* where;  // expected in the error: the file and line
};

const Damage DAMAGES[] = {
    {"integer that does not parse", BOM + "Id,Count\na,1\nb,12a", "Sample:3"},
    {"integer out of range", BOM + "Id,Count\na,2147483648", "Sample:2"},
    {"float that does not parse", BOM + "Id,Ratio\n\na,1.2.3", "Sample:3"},
    {"invalid UTF-8", BOM + "Id,Name\na,\xC3\x28", "Sample:2"},
    {"truncated UTF-8", BOM + "Id,Name\na,\xE6\x97", "Sample:2"},
    {"NUL byte", BOM + std::string("Id,Name\na,x\0y", 14), "Sample:2"},
    {"empty file", "", "Sample: empty file"},
    {"byte-order mark and blanks only", BOM + " \r\n\n", "Sample: empty file"},
};

class CsvRecovery : public TableFixture, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        UseShippedText("Sample", "Id,Count\nshipped,1");
    }

    void ExpectDamageReported() {
        const Damage& damage = GetParam();
        EXPECT_EQ(ReadSaved("Sample.corrupt"), damage.bytes);
        bool named = false;
        for (const std::string& error : Errors()) named = named || error.find(damage.where) != std::string::npos;
        EXPECT_TRUE(named) << "no error names " << damage.where;
    }
};

TEST_P(CsvRecovery, SoundBackupIsUsedAndRestored) {
    const std::string backup = BOM + "Id,Count\nbackup,2";
    WriteSaved("Sample", GetParam().bytes);
    WriteSaved("Sample.bak", backup);

    SampleCsv table;
    EXPECT_EQ(table.ConvertToText(), "Id,Count\nbackup,2");
    ExpectDamageReported();
    EXPECT_EQ(ReadSaved("Sample"), backup);
    EXPECT_EQ(ReadSaved("Sample.bak"), backup);
}

TEST_P(CsvRecovery, DamagedBackupFallsBackToShippedText) {
    WriteSaved("Sample", GetParam().bytes);
    WriteSaved("Sample.bak", BOM + "Id,Count\nbackup,zz");

    SampleCsv table;
    EXPECT_EQ(table.ConvertToText(), "Id,Count\nshipped,1");
    ExpectDamageReported();
    EXPECT_EQ(ReadSaved("Sample"), "<absent>");
    EXPECT_EQ(ReadSaved("Sample.bak"), BOM + "Id,Count\nbackup,zz");  // left for inspection
}

TEST_P(CsvRecovery, WithoutBackupTheShippedTextIsUsed) {
    WriteSaved("Sample", GetParam().bytes);

    SampleCsv table;
    EXPECT_EQ(table.ConvertToText(), "Id,Count\nshipped,1");
    ExpectDamageReported();

    // Progress made after the recovery is saved normally; the damaged file stays aside.
    table.All()[0].Count = 9;
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(SampleCsv().ConvertToText(), "Id,Count\nshipped,9");
    EXPECT_EQ(ReadSaved("Sample.corrupt"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, CsvRecovery, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             for (const char* c = info.param.kind; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

class CsvRecoveryOther : public TableFixture {};

TEST_F(CsvRecoveryOther, UnreadableSavedEntryIsMovedAside) {
    UseShippedText("Sample", "Id,Count\nshipped,1");
    std::filesystem::create_directory(DataDir() / "Sample");

    SampleCsv table;
    EXPECT_EQ(table.ConvertToText(), "Id,Count\nshipped,1");
    EXPECT_TRUE(std::filesystem::is_directory(DataDir() / "Sample.corrupt"));
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(ReadSaved("Sample"), BOM + "Id,Count\nshipped,1");
}

TEST_F(CsvRecoveryOther, ShippedTextWithBadLinesLoadsTheRest) {
    UseShippedText("Sample", "Id,Count,Name\na,1,x\nb,oops,y\nc,3,\xFF");
    SampleCsv table;
    EXPECT_EQ(table.ConvertToText(), "Id,Count,Name\na,1,x\nc,3,\xFF");
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("Data/Sample:4: invalid UTF-8"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[1].find("Data/Sample:3: column Count: \"oops\" is not a number"), std::string::npos)
        << Errors()[1];
    EXPECT_EQ(ReadSaved("Sample.corrupt"), "<absent>");
}

TEST_F(CsvRecoveryOther, OlderCorruptCopyIsReplacedByTheNewOne) {
    UseShippedText("Sample", "Id,Count\nshipped,1");
    WriteSaved("Sample.corrupt", "old damage");
    WriteSaved("Sample", "Id,Count\na,b");
    SampleCsv table;
    EXPECT_EQ(ReadSaved("Sample.corrupt"), "Id,Count\na,b");
}

}  // namespace
}  // namespace kagi::test
