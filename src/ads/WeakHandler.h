#pragma once
// Handlers that ad components give the SDK: each holds the component by a
// Handle, as every deferred call in the game does, and runs the component's
// method only while the component is alive, so a report that arrives after
// the component's object is gone does nothing.

#include <functional>

#include "engine/scene/Handle.h"

namespace kagi {

/// A handler calling `method` on `component` with the event's arguments.
template <class C, class... A>
std::function<void(const A&...)> WeakHandler(C& component, void (C::*method)(const A&...)) {
    return [self = Handle<C>(&component), method](const A&... args) {
        if (C* alive = self.Get()) (alive->*method)(args...);
    };
}

}  // namespace kagi
