#pragma once
// An event of an ad object: handlers are added from any thread and run, in
// the order added, each time the SDK raises the event (on its report thread).
// Raising copies the handler list under the lock and calls it outside, so a
// handler may add handlers or call the ad again.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace kagi::sdk {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    /// Adds a handler; empty handlers are ignored. Handlers are never removed.
    void Add(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    /// Same as Add.
    AdEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    /// Calls every handler with `args`.
    void Raise(const Args&... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy) h(args...);
    }
    /// Number of handlers added.
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace kagi::sdk
