/*
 * Moves a two-sided door between its states and shows the objects that fit. The touch handler only
 * picks the transition, while SetDoorPattern plays the sound, switches both lists and stores the
 * state, so that Door and the visible objects change together.
 */
#include "stage/EventStatePattern1.h"

#include "app/SoundManager.h"
#include "core/SceneObjects.h"
#include "engine/scene/Registry.h"
#include "events/EventObject.h"

namespace kagi {

void EventStatePattern1::SetDoorPattern(DoorPattern door) {
    // Plays on each call, even when `door` is already the current state; the touch handler calls
    // only for a real change.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundName);
    switch (door) {
        case DoorPattern::Close:
            SetAllActive(LeftObjects, false);
            SetAllActive(RightObjects, false);
            break;
        case DoorPattern::LeftOpen:
            SetAllActive(LeftObjects, true);
            SetAllActive(RightObjects, false);
            break;
        case DoorPattern::RightOpen:
            SetAllActive(LeftObjects, false);
            SetAllActive(RightObjects, true);
            break;
    }
    Door = door;
}

void EventStatePattern1::OnTouchWithObject(EventObject& obj) {
    // Changing sides takes two touches: from RightOpen, the first "left" gives Close and the
    // second gives LeftOpen. A key matches one of the two blocks at most, so a touch makes a
    // single move.
    if (obj.Key == "left") {
        if (Door == DoorPattern::RightOpen) {
            SetDoorPattern(DoorPattern::Close);
        } else if (Door == DoorPattern::Close) {
            SetDoorPattern(DoorPattern::LeftOpen);
        }
    }
    if (obj.Key == "right") {
        if (Door == DoorPattern::LeftOpen) {
            SetDoorPattern(DoorPattern::Close);
        } else if (Door == DoorPattern::Close) {
            SetDoorPattern(DoorPattern::RightOpen);
        }
    }
}

void EventStatePattern1::Describe(TypeBuilder<EventStatePattern1>& t) {
    t.Inherits<EventBase>()
        .Field("SoundName", &EventStatePattern1::SoundName)
        .Field("LeftObjects", &EventStatePattern1::LeftObjects)
        .Field("RightObjects", &EventStatePattern1::RightObjects)
        .Field("Door", &EventStatePattern1::Door);
}

}  // namespace kagi
