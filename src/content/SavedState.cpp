#include "content/SavedState.h"

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"

namespace kagi {
namespace {

// The records of the saved table `name` in `folder`: nullopt when there is
// none (`why` empty) or when it cannot be read or is damaged (`why` set).
template <class Table, class Record>
std::optional<std::vector<Record>> ReadTable(const std::filesystem::path& folder, const std::string& name,
                                             std::string& why) {
    std::string error;
    const std::optional<std::string> text = ReadRegularFile(folder / name, Storage::MAX_READ_BYTES, error);
    if (!text) {
        if (error.empty()) return std::nullopt;
        why = "the saved table " + name + " cannot be read: " + error;
        return std::nullopt;
    }
    std::string problem;
    auto records = Table::ReadSavedRecords(*text, problem);
    if (!records) why = "the saved table " + name + " does not load: " + problem;
    return records;
}

}  // namespace

std::vector<std::string> DoneEvents(const std::vector<Event>& rows) {
    std::vector<std::string> done;
    for (const Event& row : rows) {
        if (EventCsv::FirstById(rows, row.Id) == &row && row.IsDone) done.push_back(row.Id);
    }
    return done;
}

std::vector<std::string> HeldItems(const std::vector<Item>& rows) {
    std::vector<std::string> held;
    for (const Item& row : rows) held.push_back(row.Id);
    return held;
}

std::optional<SolverStart> ReadSavedState(const std::filesystem::path& folder, std::string& why) {
    SolverStart start;
    const auto events = ReadTable<EventCsv, Event>(folder, "Event", why);
    if (!why.empty()) return std::nullopt;
    const auto items = ReadTable<ItemCsv, Item>(folder, "Item", why);
    if (!why.empty()) return std::nullopt;
    ReadTable<SettingsCsv, Settings>(folder, "Settings", why);
    if (!why.empty()) return std::nullopt;
    start.eventsShipped = !events;
    start.itemsShipped = !items;
    if (events) start.eventsDone = DoneEvents(*events);
    if (items) start.itemsHeld = HeldItems(*items);
    return start;
}

}  // namespace kagi
