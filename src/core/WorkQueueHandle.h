#pragma once
// A way to ActiveUtility's work queue (MainTherdWorks) from any thread.
// Take it on the main loop, where the utility's instance may be looked up,
// and hand it to code that runs elsewhere (ad callbacks on the SDK's report
// thread): it holds the utility weakly, and locking a weak pointer is safe
// on any thread, while ActiveUtility::Instance() is not.

#include <functional>
#include <memory>

namespace kagi {

class ActiveUtility;
class Component;

class WorkQueueHandle {
public:
    /// An empty handle: every Add is dropped.
    WorkQueueHandle() = default;
    /// The queue of `utility` (null: empty). Main loop.
    explicit WorkQueueHandle(ActiveUtility* utility);
    /// The queue of the live ActiveUtility (empty without one). Main loop.
    static WorkQueueHandle Current();

    /// Appends `action` to the queue; false, dropping it, once the utility
    /// is gone (nothing would drain the queue). Any thread.
    bool Add(std::function<void()> action) const;

private:
    std::weak_ptr<Component> owner_;
};

}  // namespace kagi
