/*
 * Ties the three flag columns of an event row to their members.
 */
#include "data/Event.h"

namespace kagi {

std::vector<CsvColumn<Event>> Event::Columns() {
    return {
        Column("IsDone", &Event::IsDone),
        Column("IsOpenHint", &Event::IsOpenHint),
        Column("IsOpenHint2", &Event::IsOpenHint2),
    };
}

}  // namespace kagi
