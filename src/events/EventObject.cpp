#include "events/EventObject.h"

namespace kagi {

namespace {

// Runs a snapshot of the list: a listener may append to the list it is
// called from (a component connecting itself while handling a touch), and
// the running listener must not be moved while it runs. Listeners added
// during the pass run from the next notification on.
template <class List, class... Args>
void RunAll(const List& listeners, Args&&... args) {
    if (listeners.empty()) return;
    const List snapshot = listeners;
    for (const auto& listener : snapshot) {
        if (listener) listener(args...);
    }
}

}  // namespace

void EventObject::Touch() { OnTouch(); }

void EventObject::TouchUp() { OnTouchUp(); }

void EventObject::Moved(Vec2 pos) { OnMoved(pos); }

void EventObject::OnTouch() {
    RunAll(onTouch);
    RunAll(onTouchWithObject, *this);
}

void EventObject::OnTouchUp() {
    RunAll(onTouchUp);
    RunAll(onTouchUpWithObject, *this);
}

void EventObject::OnMoved(Vec2 pos) {
    RunAll(onMoved, pos);
    RunAll(onMovedWithObject, pos, *this);
}

void EventObject::Describe(TypeBuilder<EventObject>& t) {
    t.Field("Key", &EventObject::Key)
        .Field("Index", &EventObject::Index)
        .Method("Touch", &EventObject::Touch)
        .Method("TouchUp", &EventObject::TouchUp);
}

}  // namespace kagi
