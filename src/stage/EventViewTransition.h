#pragma once
// A hot spot that opens another view when touched (a drawer to look into, a
// door to the next room), with the view's transition effect.

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"
#include "screen/BaseView.h"
#include "screen/IViewLink.h"

namespace kagi {

class EventViewTransition : public EventBase, public IViewLink {
public:
    /// The view to open. Scene data.
    Handle<BaseView> TargetView;

    /// Asks the view navigation to open TargetView with its transition effect.
    void OnTouch() override;
    /// TargetView.
    BaseView* LinkedView() const override { return TargetView.Get(); }
    /// Its required events are done and one of its hot spots is shown
    /// whenever its view is current (the view's hot-spot container aside,
    /// every object from the hot spot up to the view is active).
    bool IsOpen() const override;

    static void Describe(TypeBuilder<EventViewTransition>& t);
};

}  // namespace kagi
