#pragma once
// Running a listener list (`onDone`, `onGameClear`, `OnActive`, ...): every
// listener in the order added, with the same arguments.

namespace kagi {

/// Runs every non-empty listener of `listeners` with `args`, in order. Runs a
/// copy of the list: a listener may add to the list it is called from (a
/// component connecting itself while handling the event) or destroy its
/// owner, and the running listener must stay alive while it runs. Listeners
/// added during the pass run from the next time on.
template <class List, class... Args>
void RunListeners(const List& listeners, Args&&... args) {
    if (listeners.empty()) return;
    const List snapshot = listeners;
    for (const auto& listener : snapshot) {
        if (listener) listener(args...);
    }
}

}  // namespace kagi
