#pragma once
// The event table (file "Event"): done and hint flags per event point. The
// row order decides which event the hint button concerns: the first row not
// yet done.
//
// A saved table may come from an older version of the stage, whose rows were
// added, removed, renamed or reordered since. So the saved file is carried
// over the shipped table by id (CarryOver): the shipped rows, in shipped
// order, take IsDone, IsOpenHint and IsOpenHint2 from the saved row of the
// same id (the first one, when a saved id comes twice); saved rows whose id
// the stage no longer has are dropped with a warning, after the old file is
// kept as "Event.old.<n>" (Storage::KeepCopy, kind OLD_VERSION). A renamed
// event keeps its progress when the stage ships "Data/EventRenames": lines
// "<old id>,<new id>" after a header line. A carried-over table that differs
// from the saved file is saved at once.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CsvBase.h"
#include "data/Event.h"

namespace kagi {

class EventCsv : public CsvBase<Event> {
public:
    /// Loads the table "Event" and carries a saved one over the shipped one.
    EventCsv();

    /// The shared table, loaded on first use.
    static EventCsv& GetCsv();

    /// The kind of the copies kept of a saved file from an older version of the stage.
    static constexpr std::string_view OLD_VERSION = "old";
    /// Resource naming the events renamed since earlier versions of the stage.
    static constexpr std::string_view RENAMES_PATH = "Data/EventRenames";

    /// What carrying a saved table over the shipped one gives.
    struct CarriedOver {
        std::vector<Event> rows;            ///< the shipped rows with the saved flags
        std::vector<std::string> dropped;   ///< saved ids the stage no longer has, in saved order
        std::vector<std::string> repeated;  ///< saved ids that come more than once
        bool changed = false;               ///< the rows differ from the saved ones (ids, order or count)
    };
    /// Carries `saved` over `shipped` by id (see the file comment); `renames`
    /// maps old ids to new ones.
    static CarriedOver CarryOver(const std::vector<Event>& saved, const std::vector<Event>& shipped,
                                 const std::vector<std::pair<std::string, std::string>>& renames);
    /// The shipped rows and renames, read from the resources (for CarryOver).
    static std::vector<Event> ShippedRows();
    static std::vector<std::pair<std::string, std::string>> ShippedRenames();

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

private:
    /// Replaces the rows loaded from a saved file by their carry-over (see the file comment).
    void CarryOverShipped();
};

}  // namespace kagi
