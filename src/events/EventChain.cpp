/*
 * Sets the object's visibility once at start from the state of the event point, and leaves a
 * callback on the point if it is not done yet.
 */
#include "events/EventChain.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventPoint.h"

namespace kagi {

void EventChain::Start() {
    EventPoint* point = TargetEventPoint.Get();
    if (point == nullptr) {
        Log::Error(gameObject().Path() + ": EventChain.TargetEventPoint is not set; the object stays as it is");
        return;
    }
    const bool showWhenDone = OnDone == EventOnDone::Show;
    if (point->IsDone()) {
        gameObject().SetActive(showWhenDone);
        return;
    }
    gameObject().SetActive(!showWhenDone);
    ObjectHandle follower = gameObject().Handle();
    // The callback holds a handle to the object and a copy of the flag, not this, so it does not
    // depend on the component still existing.
    point->onDone.push_back([follower, showWhenDone] {
        if (GameObject* object = follower.Get()) object->SetActive(showWhenDone);
    });
}

void EventChain::Describe(TypeBuilder<EventChain>& t) {
    t.Field("TargetEventPoint", &EventChain::TargetEventPoint).Field("OnDone", &EventChain::OnDone);
}

}  // namespace kagi
