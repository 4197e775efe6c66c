#pragma once
// The event table (file "Event"): done and hint flags per event point. The
// row order decides which event the hint button concerns: the first row not
// yet done.

#include <string_view>

#include "data/CsvBase.h"
#include "data/Event.h"

namespace kagi {

class EventCsv : public CsvBase<Event> {
public:
    /// Loads the table "Event".
    EventCsv();

    /// The shared table, loaded on first use.
    static EventCsv& GetCsv();

    /// The first row whose Id is `eventId`; null when none.
    Event* GetEvent(std::string_view eventId);
    /// True when that row exists and is done.
    bool IsDone(std::string_view eventId) const;
    /// Marks that row done and queues the save of the progress (ProgressSave::Save). An id
    /// without a row logs a warning and changes nothing (nothing saved).
    void Done(std::string_view eventId);
    /// Clears IsDone on every row (hint flags stay); does not save. Returns this table.
    EventCsv& ResetData();
    /// True when some row is done: there is progress to continue.
    bool IsHasData() const;
    /// The first row, in table order, not yet done; null when every row is done.
    Event* GetNotYetEvent();
};

}  // namespace kagi
