/*
 * Joins two event points: either both are found done at start, or one shared callback waits in
 * both lists and tests both points again whenever it runs.
 */
#include "stage/e1035.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

void e1035::Check() {
    const EventPoint* first = EventPointSetItem1.Get();
    const EventPoint* second = EventPointSetItem2.Get();
    if (first != nullptr && second != nullptr && first->IsDone() && second->IsDone()) Done();
}

void e1035::InitOnStart() {
    if (IsDone()) return;
    EventPoint* first = EventPointSetItem1.Get();
    EventPoint* second = EventPointSetItem2.Get();
    if (first == nullptr || second == nullptr) {
        Log::Warning("e1035: " + gameObject().Path() + ": EventPointSetItem1 and EventPointSetItem2 must both be set");
        return;
    }
    if (first->IsDone() && second->IsDone()) {
        Check();
        return;
    }
    // The callback lives in the other points' lists, so it holds a handle and resolves it at each
    // run instead of keeping a raw pointer to this point.
    Handle<e1035> self(this);
    const auto check = [self] {
        if (e1035* point = self.Get()) point->Check();
    };
    // If first is already done, second's callback is the one that completes this event.
    first->onDone.push_back(check);
    second->onDone.push_back(check);
}

void e1035::Describe(TypeBuilder<e1035>& t) {
    t.Inherits<EventPoint>()
        .Field("EventPointSetItem1", &e1035::EventPointSetItem1)
        .Field("EventPointSetItem2", &e1035::EventPointSetItem2);
}

}  // namespace kagi
