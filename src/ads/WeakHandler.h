#pragma once
// Handlers that ad components give the SDK: each holds the component by a
// Handle, as every deferred call in the game does, and runs the component's
// method only while the component is alive, so a report that arrives after
// the component's object is gone does nothing. A handler runs on the SDK's
// report thread, so it keeps the component in memory for the whole call:
// the main loop may destroy the component and free it meanwhile.

#include <functional>
#include <memory>

#include "engine/scene/Handle.h"

namespace kagi {

/// A handler calling `method` on `component` with the event's arguments.
template <class C, class... A>
std::function<void(const A&...)> WeakHandler(C& component, void (C::*method)(const A&...)) {
    return [self = Handle<C>(&component), method](const A&... args) {
        if (const std::shared_ptr<C> alive = self.Lock()) (alive.get()->*method)(args...);
    };
}

}  // namespace kagi
