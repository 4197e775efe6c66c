#pragma once
// A simple hot-spot behaviour for rooms laid out in scene data: opening a
// view when a hot spot is touched. It sits beside an EventObject and listens
// to its touches, standing in for the view-transition event.

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "screen/BaseView.h"

namespace kagi {

/// Opens `target` (with its transition) when the hot spot is touched.
class ViewLink : public Component {
public:
    Handle<BaseView> target;
    bool transitionEffect = true;

    void Start() override;
    static void Describe(TypeBuilder<ViewLink>& t);
};

}  // namespace kagi
