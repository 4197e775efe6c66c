#pragma once
// A record with one column of every kind (and one of a type without a text
// form), and its table "Sample", for the tests of the table store.

#include <cstdint>
#include <string>
#include <vector>

#include "data/CsvBase.h"
#include "data/CsvColumn.h"
#include "data/CsvRecord.h"

namespace kagi::test {

class Sample : public CsvRecord<Sample> {
public:
    std::string Name;
    std::int32_t Count = -1;
    bool Flag = false;
    float Ratio = -1.0f;
    double Precise = -1.0;
    std::vector<std::string> Tags;
    std::int64_t Big = 7;  // no text form: the "Undefine:" column

    const std::string& Secret() const { return secret_; }

    static std::vector<CsvColumn<Sample>> Columns() {
        return {Column("Name", &Sample::Name),   Column("Count", &Sample::Count),     Column("Flag", &Sample::Flag),
                Column("Ratio", &Sample::Ratio), Column("Precise", &Sample::Precise), Column("Tags", &Sample::Tags),
                Column("Big", &Sample::Big),     Column("Secret", &Sample::secret_)};
    }

private:
    std::string secret_;
};

class SampleCsv : public CsvBase<Sample> {
public:
    SampleCsv() {
        FileName = "Sample";
        Load();
    }
};

}  // namespace kagi::test
