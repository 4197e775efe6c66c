#pragma once
// A queue of actions that any thread may append to and the main loop drains.
// One mutex guards every append and every take; the taken action runs outside it.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "core/Action.h"

namespace kagi {

class WorkQueue {
public:
    /// Appends an action (from any thread). An empty action is allowed and is dropped when taken.
    void Add(Action action);
    /// Number of queued entries.
    std::size_t Count() const;
    /// Takes the oldest entry off the queue; nullopt when the queue is empty.
    /// `countBefore` receives the number of entries before the take.
    std::optional<Action> TakeOldest(std::size_t* countBefore = nullptr);

private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace kagi
