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

void EventViewTransition::Describe(TypeBuilder<EventViewTransition>& t) {
    t.Inherits<EventBase>().Field("TargetView", &EventViewTransition::TargetView);
}

}  // namespace kagi
