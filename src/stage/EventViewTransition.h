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

    static void Describe(TypeBuilder<EventViewTransition>& t);
};

}  // namespace kagi
