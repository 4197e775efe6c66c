#include "events/EventController.h"

#include <string>

#include "data/EventCsv.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "events/EventPoint.h"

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
    Event row;
    row.Id = std::string(eventId);
    row.IsDone = true;
    table.Add(std::move(row));
    ProgressSave::Save();
}

EventPoint* EventController::GetEventPoint(std::string_view id) const {
    GameObject* tagged = world().FindWithTag(id);
    EventPoint* point = tagged != nullptr ? tagged->GetComponent<EventPoint>() : nullptr;
    if (point == nullptr) {
        Log::Warning("EventController: no active EventPoint is tagged " + std::string(id));
    }
    return point;
}

void EventController::Awake() { ClaimInstance(this); }

void EventController::OnDestroy() { ReleaseInstance(this); }

void EventController::Describe(TypeBuilder<EventController>& t) { t.Method("Init", &EventController::Init); }

}  // namespace kagi
