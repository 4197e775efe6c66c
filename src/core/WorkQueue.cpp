/*
 * Appends go to the back and takes come from the front, so actions leave in the order they
 * arrived.
 */
#include "core/WorkQueue.h"

namespace kagi {

void WorkQueue::Add(Action action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t WorkQueue::Count() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

std::optional<Action> WorkQueue::TakeOldest(std::size_t* countBefore) {
    std::lock_guard lock(mutex_);
    // Set before the empty check, so an empty queue reports 0.
    if (countBefore) *countBefore = actions_.size();
    if (actions_.empty()) return std::nullopt;
    Action action = std::move(actions_.front());
    actions_.pop_front();
    return action;
}

}  // namespace kagi
