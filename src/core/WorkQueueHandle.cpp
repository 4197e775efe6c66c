/*
 * Each append first locks the weak reference into a strong one, which keeps the queue alive until
 * the append ends.
 */
#include "core/WorkQueueHandle.h"

#include "core/ActiveUtility.h"

namespace kagi {

WorkQueueHandle::WorkQueueHandle(ActiveUtility* utility) {
    if (utility == nullptr) return;
    owner_ = utility->weak_from_this();
}

WorkQueueHandle WorkQueueHandle::Current() { return WorkQueueHandle(ActiveUtility::Instance()); }

bool WorkQueueHandle::Add(std::function<void()> action) const {
    const std::shared_ptr<Component> owner = owner_.lock();
    if (owner == nullptr) return false;
    // The constructor fills owner_ only from an ActiveUtility, so this downcast holds.
    static_cast<ActiveUtility&>(*owner).MainTherdWorks.Add(std::move(action));
    return true;
}

}  // namespace kagi
