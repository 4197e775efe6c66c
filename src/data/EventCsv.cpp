/*
 * Keeps the progress of the events and fits a saved table to the shipped one. When the rows came
 * from a saved file, the constructor has CarryOverShipped fetch the shipped rows and the renames,
 * merge them through CarryOver and save the result. CarryOver itself works on its arguments alone.
 * Later lookups and changes go straight to Masters; Done also triggers a save, while ResetData
 * changes memory only.
 */
#include "data/EventCsv.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "data/CsvCache.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"

namespace kagi {

namespace {

// The shipped event table alone, whatever the data folder holds.
class ShippedEvents : public CsvBase<Event> {
public:
    ShippedEvents() {
        FileName = "Event";
        // Set before Load, which would otherwise be free to take the player's saved rows instead
        // of the shipped ones.
        SavedFile = CsvSaved::Ignore;
        Load();
    }
};

std::string IdList(const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + id;
    return list;
}

}  // namespace

EventCsv::EventCsv() {
    FileName = "Event";
    Load();
    // This still runs inside the constructor, before CsvCache holds the table, so nothing called
    // from here may use EventCsv::GetCsv: it would construct the table again.
    if (FromSavedFile()) CarryOverShipped();
}

EventCsv::CarriedOver EventCsv::CarryOver(const std::vector<Event>& saved, const std::vector<Event>& shipped,
                                          const std::vector<std::pair<std::string, std::string>>& renames) {
    CarriedOver result;
    auto find = [&saved](std::string_view id) {
        return std::find_if(saved.begin(), saved.end(), [id](const Event& row) { return row.Id == id; });
    };
    std::vector<bool> used(saved.size(), false);
    for (const Event& row : shipped) {
        Event carried = row;
        auto from = find(row.Id);
        // Renames count only when the saved rows lack the new id, and the first one whose old id
        // was saved wins. With "a" saved as done and a rename from "a" to "c", the shipped row "c"
        // becomes done.
        for (auto r = renames.begin(); from == saved.end() && r != renames.end(); ++r) {
            if (r->second == row.Id) from = find(r->first);
        }
        if (from != saved.end()) {
            carried.IsDone = from->IsDone;
            carried.IsOpenHint = from->IsOpenHint;
            carried.IsOpenHint2 = from->IsOpenHint2;
            // Marks every saved row with this id, so that an id whose progress was carried over is
            // not reported as dropped.
            for (std::size_t i = 0; i < saved.size(); ++i) used[i] = used[i] || saved[i].Id == from->Id;
        }
        result.rows.push_back(std::move(carried));
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const std::string& id = saved[i].Id;
        const bool first = find(id) == saved.begin() + static_cast<std::ptrdiff_t>(i);
        // Only the first row of an id supplies progress. Later ones put the id into `repeated`,
        // once however many there are.
        if (!first) {
            if (std::find(result.repeated.begin(), result.repeated.end(), id) == result.repeated.end()) {
                result.repeated.push_back(id);
            }
        } else if (!used[i]) {
            result.dropped.push_back(id);
        }
    }
    result.changed = result.rows.size() != saved.size();
    // Ids are compared by position, so a new order counts as a change too. The size check above
    // keeps both indexes in range.
    for (std::size_t i = 0; !result.changed && i < saved.size(); ++i) result.changed = result.rows[i].Id != saved[i].Id;
    return result;
}

std::vector<Event> EventCsv::ShippedRows() { return ShippedEvents().All(); }

std::vector<std::pair<std::string, std::string>> EventCsv::ShippedRenames() {
    std::vector<std::pair<std::string, std::string>> renames;
    const std::string* text = Resources::LoadText(RENAMES_PATH);  // none shipped: no renames
    if (text == nullptr) return renames;
    std::string storage;
    std::size_t lineNumber = 1;
    std::string_view rest = CsvText::Prepare(*text, storage, lineNumber);
    std::vector<std::string_view> fields;
    bool header = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The exchange comes first so that the first line is always consumed as the header.
        if (std::exchange(header, false) || line.empty()) continue;
        CsvText::Split(line, ',', fields);
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
            Log::Warning("EventCsv: " + std::string(RENAMES_PATH) +
                         ": not a line \"<old id>,<new id>\": " + std::string(line));
            continue;
        }
        // The fields are views into the text or the local storage; the pairs hold their own copies
        // and so outlive both.
        renames.emplace_back(fields[0], fields[1]);
    }
    return renames;
}

void EventCsv::CarryOverShipped() {
    const std::vector<Event> shipped = ShippedRows();
    if (shipped.empty()) return;  // no shipped text: the saved rows are all there is
    CarriedOver carried = CarryOver(Masters, shipped, ShippedRenames());
    if (!carried.dropped.empty() || !carried.repeated.empty()) {
        // The copy must be made before Save below replaces the file. Events that were merely added
        // or reordered lose nothing, so they cause neither copy nor warning.
        const std::optional<std::string> kept = Storage::KeepCopy(FileName, OLD_VERSION);
        Log::Warning("EventCsv: " + CsvSource::SavedPath(FileName) + " is from another version of the stage" +
                     (carried.dropped.empty()
                          ? std::string()
                          : ": the stage has no events " + IdList(carried.dropped) + " (their progress is dropped)") +
                     (carried.repeated.empty() ? std::string() : "; rows twice: " + IdList(carried.repeated)) +
                     (kept ? "; the old file is kept as " + *kept : std::string()));
    }
    if (!carried.changed && carried.dropped.empty() && carried.repeated.empty()) return;
    Masters = std::move(carried.rows);
    // The shipped header goes with the shipped row layout, so both are replaced before Save.
    HeaderElements = ShippedEvents().HeaderElements;
    Save();
}

EventCsv& EventCsv::GetCsv() { return CsvCache::GetCsv<EventCsv>(); }

Event* EventCsv::GetEvent(std::string_view eventId) { return GetById(eventId); }

bool EventCsv::IsDone(std::string_view eventId) const {
    const Event* event = GetById(eventId);
    // An unknown id counts as not done, without the warning that Done gives.
    return event != nullptr && event->IsDone;
}

void EventCsv::Done(std::string_view eventId) {
    Event* event = GetById(eventId);
    if (event == nullptr) {
        Log::Warning("EventCsv: Done: the table " + FileName + " has no row " + std::string(eventId) +
                     "; nothing marked done");
        return;
    }
    event->IsDone = true;
    ProgressSave::Save();
}

EventCsv& EventCsv::ResetData() {
    // Hint flags are left alone, and nothing is saved here.
    for (Event& event : Masters) event.IsDone = false;
    return *this;
}

bool EventCsv::IsHasData() const {
    return std::any_of(Masters.begin(), Masters.end(), [](const Event& event) { return event.IsDone; });
}

Event* EventCsv::GetNotYetEvent() {
    // The first in table order; null when all are done or the table is empty. The pointer refers
    // into Masters, so replacing the rows invalidates it.
    auto it = std::find_if(Masters.begin(), Masters.end(), [](const Event& event) { return !event.IsDone; });
    return it == Masters.end() ? nullptr : &*it;
}

}  // namespace kagi
