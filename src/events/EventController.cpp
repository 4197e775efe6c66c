/*
 * Answers and records event completion through the shared event table, and at start compares the
 * done points with the held items to hand back what is missing. The static calls work on the table
 * alone and need no instance, while the repair runs only in the claimed instance and needs an
 * ItemController.
 */
#include "events/EventController.h"

#include <string>

#include <vector>

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "events/EventPoint.h"
#include "events/LostItems.h"
#include "inventory/ItemController.h"

namespace kagi {

bool EventController::IsDone(std::string_view pointId) { return EventCsv::GetCsv().IsDone(pointId); }

void EventController::Done(std::string_view eventId) {
    EventCsv& table = EventCsv::GetCsv();
    if (table.GetEvent(eventId) != nullptr) {
        table.Done(eventId);
        return;
    }
    Log::Error("EventController: the table " + table.FileName + " has no row for the event " + std::string(eventId) +
               "; a row is added, done");
    // Without this row IsDone would keep answering false for the id, and the event could run
    // again.
    Event row;
    row.Id = std::string(eventId);
    row.IsDone = true;
    table.Add(std::move(row));
    ProgressSave::Save();
}

// Only the one object that the tag lookup returns is examined. If it carries no EventPoint, the
// result is null with the same warning as for an unknown tag.
EventPoint* EventController::GetEventPoint(std::string_view id) const {
    GameObject* tagged = world().FindWithTag(id);
    EventPoint* point = tagged != nullptr ? tagged->GetComponent<EventPoint>() : nullptr;
    if (point == nullptr) {
        Log::Warning("EventController: no active EventPoint is tagged " + std::string(id));
    }
    return point;
}

void EventController::Awake() { ClaimInstance(this); }

void EventController::Start() {
    // A duplicate that did not get the instance stops here, so the items are not given back a
    // second time.
    if (Instance() != this) return;
    ItemController* items = ItemController::Instance();
    if (items == nullptr) return;
    std::vector<LostItems::Point> points;
    std::vector<const EventPoint*> sources;
    for (const EventPoint* point : world().FindAll<EventPoint>()) {
        points.push_back(LostItems::Of(*point, point->IsDone()));
        // sources keeps the points themselves, because the item names are looked up in them
        // further down.
        sources.push_back(point);
    }
    std::vector<std::string> held;
    for (const Item& item : ItemCsv::GetCsv().All()) held.push_back(item.Id);
    const std::vector<std::string> lost = LostItems::Find(points, held);
    if (lost.empty()) return;
    std::string list;
    for (const std::string& id : lost) list += (list.empty() ? "" : ", ") + id;
    Log::Warning("EventController: the item table lacks " + list +
                 ", which done events gave and no done event used up; given back");
    // The batch stays in scope until Start returns, so it spans every GetItem call below.
    ProgressSave::Batch batch;
    for (const std::string& id : lost) {
        Item item;
        item.Id = id;
        // The loop does not stop at a match, so if several points give the same item, the last
        // one's name is used; if none matches, the name stays empty.
        for (const EventPoint* point : sources) {
            if (point->EventResult == kagi::EventResult::GetItem && point->ResultItem.ItemId == id) {
                item.Name = point->ResultItem.ItemName;
            }
        }
        items->GetItem(item, false);
    }
}

void EventController::OnDestroy() { ReleaseInstance(this); }

void EventController::Describe(TypeBuilder<EventController>& t) { t.Method("Init", &EventController::Init); }

}  // namespace kagi
