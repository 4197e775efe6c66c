/*
 * Connects a component to its hot spots by appending callbacks that look the component up through
 * a handle and then call its virtual hooks. The required event points are checked inside the
 * callbacks, so a component connected early starts reacting as soon as the last point is done,
 * without reconnecting.
 */
#include "events/EventBase.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventPoint.h"

namespace kagi {

bool EventBase::IsDoneRequireEvent() const {
    for (const Handle<EventPoint>& required : RequireEvent) {
        const EventPoint* point = required.Get();
        if (point == nullptr || !point->IsDone()) return false;
    }
    return true;
}

void EventBase::SetupTouchEvents() {
    Handle<EventBase> self(this);
    // Each listener looks the component up again: it may be gone by then.
    auto live = [self]() -> EventBase* {
        EventBase* base = self.Get();
        return base != nullptr && base->IsDoneRequireEvent() ? base : nullptr;
    };
    for (std::size_t i = 0; i < EventObjects.size(); ++i) {
        EventObject* spot = EventObjects[i].Get();
        // An empty entry costs only its own listeners; the remaining hot spots are still
        // connected.
        if (spot == nullptr) {
            Log::Warning(gameObject().Path() + ": " + TypeName() + ".EventObjects[" + std::to_string(i) +
                         "] names no hot spot; skipped");
            continue;
        }
        spot->onTouch.push_back([live] {
            if (EventBase* base = live()) base->OnTouch();
        });
        // The requirement is checked afresh here: if it becomes met between touch and release, the
        // release reaches OnTouchUp although OnTouch was never called.
        spot->onTouchUp.push_back([live] {
            if (EventBase* base = live()) base->OnTouchUp();
        });
        // Captures self and not live, because live returns null both for a component that is gone
        // and for an unmet requirement, and only the second calls OnTouchBeforeRequired.
        spot->onTouchWithObject.push_back([self](EventObject& obj) {
            EventBase* base = self.Get();
            if (base == nullptr) return;
            if (base->IsDoneRequireEvent()) {
                base->OnTouchWithObject(obj);
            } else {
                base->OnTouchBeforeRequired(obj);
            }
        });
        spot->onTouchUpWithObject.push_back([live](EventObject& obj) {
            if (EventBase* base = live()) base->OnTouchUpWithObject(obj);
        });
        spot->onMoved.push_back([live](Vec2 pos) {
            if (EventBase* base = live()) base->OnMoved(pos);
        });
        spot->onMovedWithObject.push_back([live](Vec2 pos, EventObject& obj) {
            if (EventBase* base = live()) base->OnMoved(pos, obj);
        });
    }
}

// Calling SetupTouchEvents() again would append a second set of listeners, and each notification
// would then reach the hooks twice. A subclass that overrides Start must call this one to stay
// connected.
void EventBase::Start() {
    SetupTouchEvents();
    InitOnStart();
}

void EventBase::Describe(TypeBuilder<EventBase>& t) {
    t.Field("Memo", &EventBase::Memo)
        .Field("EventObjects", &EventBase::EventObjects)
        .Field("RequireEvent", &EventBase::RequireEvent)
        .Property("IsDoneRequireEvent", [](EventBase& e) { return e.IsDoneRequireEvent(); });
}

}  // namespace kagi
