/*
 * Switches two object lists in opposite directions as the state changes. Start and touch both go
 * through SetDoorPattern, which keeps Door and the visible objects in step.
 */
#include "stage/EventStatePattern2.h"

#include "core/SceneObjects.h"
#include "engine/scene/Registry.h"
#include "events/EventObject.h"

namespace kagi {

void EventStatePattern2::SetDoorPattern(DoorPattern door) {
    switch (door) {
        case DoorPattern::Close:
            SetAllActive(OpenObjects, false);
            SetAllActive(CloseObjects, true);
            break;
        case DoorPattern::Open:
            SetAllActive(OpenObjects, true);
            SetAllActive(CloseObjects, false);
            break;
    }
    Door = door;
}

// Goes through the setter rather than assigning Door, so that objects left visible by the scene
// data are corrected too.
void EventStatePattern2::InitOnStart() { SetDoorPattern(DoorPattern::Close); }

void EventStatePattern2::OnTouchWithObject(EventObject& obj) {
    // The second test sees the state the first may have set, but one key cannot match both.
    if (obj.Key == "open" && Door == DoorPattern::Close) SetDoorPattern(DoorPattern::Open);
    if (obj.Key == "close" && Door == DoorPattern::Open) SetDoorPattern(DoorPattern::Close);
}

void EventStatePattern2::Describe(TypeBuilder<EventStatePattern2>& t) {
    t.Inherits<EventBase>()
        .Field("OpenObjects", &EventStatePattern2::OpenObjects)
        .Field("CloseObjects", &EventStatePattern2::CloseObjects)
        .Field("Door", &EventStatePattern2::Door);
}

}  // namespace kagi
