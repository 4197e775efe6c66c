#include "data/EventCsv.h"

#include <algorithm>
#include <string>

#include "data/CsvCache.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"

namespace kagi {

EventCsv::EventCsv() {
    FileName = "Event";
    Load();
}

EventCsv& EventCsv::GetCsv() { return CsvCache::GetCsv<EventCsv>(); }

Event* EventCsv::GetEvent(std::string_view eventId) { return GetById(eventId); }

bool EventCsv::IsDone(std::string_view eventId) const {
    const Event* event = GetById(eventId);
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
    for (Event& event : Masters) event.IsDone = false;
    return *this;
}

bool EventCsv::IsHasData() const {
    return std::any_of(Masters.begin(), Masters.end(), [](const Event& event) { return event.IsDone; });
}

Event* EventCsv::GetNotYetEvent() {
    auto it = std::find_if(Masters.begin(), Masters.end(), [](const Event& event) { return !event.IsDone; });
    return it == Masters.end() ? nullptr : &*it;
}

}  // namespace kagi
