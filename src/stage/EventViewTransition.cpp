/*
 * Opens the linked view on a touch and tells the navigation whether that link can be used at
 * present. The second answer is worked out from required events and object flags, without opening
 * anything.
 */
#include "stage/EventViewTransition.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "screen/ViewController.h"

namespace kagi {

void EventViewTransition::OnTouch() {
    BaseView* view = TargetView.Get();
    ViewController* views = ViewController::Instance();
    if (view == nullptr || views == nullptr) {
        Log::Warning("EventViewTransition: " + gameObject().Path() +
                     (view == nullptr ? ": TargetView is not set" : ": no view controller"));
        return;
    }
    views->OpenView(view, true);
}

namespace {

// Climbs from the hot spot to the nearest object with a BaseView. An inactive object on the way,
// such as a closed drawer around the spot, gives false; an inactive hot-spot container does not.
// The view is tested first, so its own active flag is not looked at.
bool ShownWhenItsViewIsCurrent(const GameObject& spot) {
    for (const GameObject* at = &spot; at != nullptr; at = at->Parent()) {
        // The view's own flag and its hot-spot container are the navigation's.
        if (at->GetComponent<BaseView>() != nullptr) return true;
        const BaseView* view = at->GetComponentInParent<BaseView>();
        const bool container = view != nullptr && view->_eventObjects.Get() == at;
        if (!at->ActiveSelf() && !container) return false;
    }
    // No view was found above the spot.
    return false;
}

}  // namespace

bool EventViewTransition::IsOpen() const {
    if (!IsDoneRequireEvent()) return false;
    // One reachable hot spot is enough; with none in the list the link is closed.
    for (const Handle<EventObject>& spot : EventObjects) {
        if (const EventObject* object = spot.Get(); object && ShownWhenItsViewIsCurrent(object->gameObject()))
            return true;
    }
    return false;
}

void EventViewTransition::Describe(TypeBuilder<EventViewTransition>& t) {
    t.Inherits<EventBase>().Field("TargetView", &EventViewTransition::TargetView);
}

}  // namespace kagi
