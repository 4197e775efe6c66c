#pragma once
// Handlers that ad components give the SDK: each holds the component weakly
// and runs the component's method only while the component is alive, so a
// report that arrives after the component's object is gone does nothing.

#include <functional>
#include <memory>

#include "engine/scene/Component.h"

namespace kagi {

/// A handler calling `method` on `component` with the event's arguments.
template <class C, class... A>
std::function<void(const A&...)> WeakHandler(C& component, void (C::*method)(const A&...)) {
    std::weak_ptr<Component> weak = component.weak_from_this();
    return [weak, method](const A&... args) {
        std::shared_ptr<Component> locked = weak.lock();
        if (!locked || locked->IsDestroyed()) return;
        (static_cast<C&>(*locked).*method)(args...);
    };
}

}  // namespace kagi
