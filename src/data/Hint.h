#pragma once
// One row of the hint table: the hints for the event with the same Id, a
// nudge (Text) and, optionally, the answer (Text2). A table written before
// Text2 existed loads with every answer empty.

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
    /// Column "Text2": the answer, offered once the nudge is open; written as
    /// Text is. Empty: the event has the nudge alone.
    std::string Text2;

    /// The columns besides Id.
    static std::vector<CsvColumn<Hint>> Columns();
};

}  // namespace kagi
