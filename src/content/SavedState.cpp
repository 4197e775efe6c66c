#include "content/SavedState.h"

#include <algorithm>
#include <map>

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"
#include "engine/storage/WriteJournal.h"
#include "inventory/ItemController.h"

namespace kagi {
namespace {

// The texts of the saved tables in `folder` as the game reads them at start:
// a sound journal's files over the files (Storage::FinishInterruptedWrite).
class SavedTexts {
public:
    explicit SavedTexts(const std::filesystem::path& folder) : folder_(folder) {
        std::string error;
        const auto journal = ReadRegularFile(folder / std::string(WriteJournal::NAME), Storage::MAX_READ_BYTES, error);
        if (!journal) return;
        if (auto files = WriteJournal::Decode(*journal)) {
            for (FileWrite& file : *files) journaled_[file.name] = std::move(file.bytes);
        }
    }

    // The text of `name`: nullopt with `error` empty when there is none.
    std::optional<std::string> Read(const std::string& name, std::string& error) const {
        if (auto it = journaled_.find(name); it != journaled_.end()) return it->second;
        return ReadRegularFile(folder_ / name, Storage::MAX_READ_BYTES, error);
    }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> journaled_;
};

// The records of the saved table `name`: empty when there is none (nor a
// backup, which the game reads in place of a missing file); nullopt (with
// `why`) when it cannot be read or is damaged.
template <class Table, class Record>
std::optional<std::vector<Record>> ReadTable(const SavedTexts& texts, const std::string& name, std::string& why,
                                             bool& found) {
    std::string error;
    std::optional<std::string> text = texts.Read(name, error);
    if (!text && error.empty()) text = texts.Read(name + ".bak", error);
    found = text.has_value();
    if (!text) {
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
    const SavedTexts texts(folder);
    bool eventsFound = false;
    auto events = ReadTable<EventCsv, Event>(texts, "Event", why, eventsFound);
    if (!events) return std::nullopt;
    if (eventsFound) {
        const std::vector<Event> shipped = EventCsv::ShippedRows();
        if (!shipped.empty()) events = EventCsv::CarryOver(*events, shipped, EventCsv::ShippedRenames()).rows;
    }
    bool itemsFound = false;
    auto items = ReadTable<ItemCsv, Item>(texts, "Item", why, itemsFound);
    if (!items) return std::nullopt;
    const std::vector<std::string> unknown = ItemController::UnknownItems(*items);
    std::erase_if(*items, [&unknown](const Item& item) {
        return std::find(unknown.begin(), unknown.end(), item.Id) != unknown.end();
    });
    bool settingsFound = false;
    if (!ReadTable<SettingsCsv, Settings>(texts, "Settings", why, settingsFound)) return std::nullopt;
    SolverStart start;
    start.eventsShipped = !eventsFound;
    start.itemsShipped = !itemsFound;
    start.eventsDone = DoneEvents(*events);
    start.itemsHeld = HeldItems(*items);
    return start;
}

}  // namespace kagi
