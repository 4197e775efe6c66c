/*
 * Turns a touch on a hot spot into a change of view: Start finds the EventObject on the same
 * object and appends a listener, which asks the view controller to open the target.
 */
#include "events/HotSpotLinks.h"

#include "engine/log/Log.h"
#include "events/EventObject.h"
#include "screen/ViewController.h"

namespace kagi {
namespace {

EventObject* SpotOf(Component& link) {
    EventObject* spot = link.gameObject().GetComponent<EventObject>();
    if (!spot) Log::Warning(link.gameObject().Path() + ": " + link.TypeName() + " needs an EventObject beside it");
    return spot;
}

}  // namespace

void ViewLink::Describe(TypeBuilder<ViewLink>& t) {
    t.Field("target", &ViewLink::target).Field("transitionEffect", &ViewLink::transitionEffect);
}

void ViewLink::Start() {
    EventObject* spot = SpotOf(*this);
    if (!spot) return;
    // A handle, not `this`: the listener sits in the spot's list and must find null once the link
    // is gone.
    Handle<ViewLink> self(this);
    spot->onTouch.push_back([self] {
        ViewLink* link = self.Get();
        ViewController* views = ViewController::Instance();
        if (!link || !views || !link->target) return;
        views->OpenView(link->target.Get(), link->transitionEffect);
    });
}

}  // namespace kagi
