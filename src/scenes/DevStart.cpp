/*
 * Turns a start request given as text into saved progress that the main scene then opens on.
 * ParseState splits the text into event and item ids, Check compares them and the view with the
 * stage, and Apply replaces the saved tables and sets the view to open. Apply tests nothing
 * itself, so it relies on Check having returned true for the same stage. The first two report
 * failure through a false return and a message in `why`.
 */
#include "scenes/DevStart.h"

#include <algorithm>

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/KeptStateCsv.h"
#include "data/ProgressSave.h"
#include "engine/storage/Storage.h"
#include "engine/text/Joined.h"
#include "scenes/StageAssets.h"
#include "scenes/StageBuilder.h"

namespace kagi {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

/// Splits a comma list into `out`; false when an id between commas is empty.
bool ReadIds(std::string_view list, std::vector<std::string>& out) {
    // A blank list is valid and adds nothing, so ";i1002" gives no events. Past this point an
    // empty piece is an error: "e1031," fails because the piece after the last comma is empty.
    if (Trimmed(list).empty()) return true;
    std::size_t start = 0;
    while (true) {
        // With no comma left, find gives npos and min turns it into the list's size, which marks
        // the last id.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view id = Trimmed(list.substr(start, end - start));
        if (id.empty()) return false;
        out.emplace_back(id);
        if (end == list.size()) return true;
        start = end + 1;
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Adds to what `out` already holds and does not clear it. For "e1031,e1032;i1002" the semicolon is
// at 11, so the events are the first 11 characters and the items "i1002".
bool DevStart::ParseState(std::string_view text, DevStart& out, std::string& why) {
    const std::size_t semicolon = text.find(';');
    if (semicolon != std::string_view::npos && text.find(';', semicolon + 1) != std::string_view::npos) {
        why = "the state is EVENTS;ITEMS, with one \";\": " + std::string(text);
        return false;
    }
    const std::string_view events = text.substr(0, semicolon);
    const std::string_view items = semicolon == std::string_view::npos ? std::string_view()
                                                                       : text.substr(semicolon + 1);
    std::vector<std::string> done;
    if (!ReadIds(events, done) || !ReadIds(items, out.items)) {
        why = "an empty id in " + std::string(text);
        return false;
    }
    // A repeated event is dropped here, while ReadIds puts items straight into `out`, repeats
    // included.
    for (std::string& id : done) {
        if (!Contains(out.events, id)) out.events.push_back(std::move(id));
    }
    return true;
}

bool DevStart::Check(const StageBuilder& stage, std::string& why) const {
    // WallOf is empty both for an unknown view and for one whose room has no wall; the list of
    // views tells which message fits. An empty view skips the test, as it means the stage's start.
    if (!view.empty() && stage.WallOf(view).empty()) {
        const std::vector<std::string> views = stage.ViewNames();
        why = (Contains(views, view) ? view + " is in a room without a wall to open it over" : "no view " + view) +
              "; the views are " + Joined(views, ", ");
        return false;
    }
    const std::vector<std::string> eventIds = stage.EventIds();
    for (const std::string& id : events) {
        if (Contains(eventIds, id)) continue;
        why = "no event " + id + " in the stage; the events are " + Joined(eventIds, ", ");
        return false;
    }
    const std::vector<std::string> itemIds = stage.ItemIds();
    for (const std::string& id : items) {
        if (Contains(itemIds, id)) continue;
        why = "no item " + id + " in the stage; the items are " + Joined(itemIds, ", ");
        return false;
    }
    return true;
}

void DevStart::Apply(const StageBuilder& stage) const {
    EventCsv& eventTable = EventCsv::GetCsv().ResetData();
    for (const std::string& id : events) eventTable.Done(id);
    ItemCsv& itemTable = ItemCsv::GetCsv();
    itemTable.DeleteAll();
    KeptStateCsv::GetCsv().DeleteAll();
    for (const std::string& id : items) {
        Item item;
        item.Id = id;
        item.Name = stage.ItemName(id);
        itemTable.Add(std::move(item));
    }
    ProgressSave::SaveNow();  // both tables as one step, on disk before the scene reads them
    StageAssets::StartAt(view);
}

}  // namespace kagi
