/*
 * Hands each touch, release and move to two listener lists, the plain one before the one that also
 * receives this hot spot.
 */
#include "events/EventObject.h"

#include "core/Listeners.h"
#include "engine/scene/Registry.h"

namespace kagi {

// Goes through the virtual OnTouch, so an override replaces the listener runs unless it calls the
// base.
void EventObject::Touch() { OnTouch(); }

void EventObject::TouchUp() { OnTouchUp(); }

void EventObject::Moved(Vec2 pos) { OnMoved(pos); }

void EventObject::OnTouch() {
    RunListeners(onTouch);
    RunListeners(onTouchWithObject, *this);
}

void EventObject::OnTouchUp() {
    RunListeners(onTouchUp);
    RunListeners(onTouchUpWithObject, *this);
}

void EventObject::OnMoved(Vec2 pos) {
    RunListeners(onMoved, pos);
    RunListeners(onMovedWithObject, pos, *this);
}

void EventObject::Describe(TypeBuilder<EventObject>& t) {
    t.Field("Key", &EventObject::Key)
        .Field("Index", &EventObject::Index)
        .Method("Touch", &EventObject::Touch)
        .Method("TouchUp", &EventObject::TouchUp);
}

}  // namespace kagi
