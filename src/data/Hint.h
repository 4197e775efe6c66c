#pragma once
// One row of the hint table: the hint for the event with the same Id.

#include <string>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"

namespace kagi {

class Hint : public CsvRecord<Hint> {
public:
    /// Column "Text": the hint; a line break is stored as the two characters
    /// backslash and n, turned into a break only when shown.
    std::string Text;

    /// The columns besides Id.
    static std::vector<CsvColumn<Hint>> Columns();
};

}  // namespace kagi
