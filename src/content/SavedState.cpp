/*
 * Turns the saved event, item and settings tables of a folder into the solver's starting point,
 * reading them in that order through ReadTable and giving up at the first that fails, so `why`
 * tells of one table only.
 */
#include "content/SavedState.h"

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"

namespace kagi {
namespace {

// The records of the saved table `name` in `folder`: empty when there is
// none; nullopt (with `why`) when it cannot be read or is damaged.
template <class Table, class Record>
std::optional<std::vector<Record>> ReadTable(const std::filesystem::path& folder, const std::string& name,
                                             std::string& why) {
    std::string error;
    const std::optional<std::string> text = ReadRegularFile(folder / name, Storage::MAX_READ_BYTES, error);
    if (!text) {
        // No text and no error means that the file is not there, which counts as an empty table; a
        // read failure comes with an error text.
        if (error.empty()) return std::vector<Record>{};
        why = "the saved table " + name + " cannot be read: " + error;
        return std::nullopt;
    }
    std::string problem;
    auto records = Table::ReadSavedRecords(*text, problem);
    if (!records) why = "the saved table " + name + " does not load: " + problem;
    return records;
}

}  // namespace

std::optional<SolverStart> ReadSavedState(const std::filesystem::path& folder, std::string& why) {
    const auto events = ReadTable<EventCsv, Event>(folder, "Event", why);
    if (!events) return std::nullopt;
    const auto items = ReadTable<ItemCsv, Item>(folder, "Item", why);
    if (!items) return std::nullopt;
    // The settings add nothing to the start; they are read only so that a damaged table is refused
    // like the other two.
    if (!ReadTable<SettingsCsv, Settings>(folder, "Settings", why)) return std::nullopt;
    SolverStart start;
    for (const Event& row : *events) {
        if (row.IsDone) start.eventsDone.push_back(row.Id);
    }
    // A row's presence is what counts as holding the item, whereas an event row counts only when
    // it is marked done.
    for (const Item& item : *items) start.itemsHeld.push_back(item.Id);
    return start;
}

}  // namespace kagi
