#pragma once
// One row of the event table: the progress of one event point, keyed by
// the event point's id (the name of its scene object).

#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"

namespace kagi {

class Event : public CsvRecord<Event> {
public:
    /// Column "IsDone": the event has been completed.
    bool IsDone = false;
    /// Column "IsOpenHint": the hint has been unlocked; it stays unlocked in a new game.
    bool IsOpenHint = false;
    /// Column "IsOpenHint2": a second hint flag, only loaded and saved.
    bool IsOpenHint2 = false;

    /// The columns besides Id.
    static std::vector<CsvColumn<Event>> Columns();
};

}  // namespace kagi
