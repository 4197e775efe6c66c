#pragma once
// The lock of an ad component around the fields its SDK handlers use on the
// report thread (the held ad, the stored callbacks), while the main loop
// loads and shows. Values are copied in and out under the lock; a copied
// callback is then called outside it, so it may call the component again.

#include <mutex>
#include <utility>

namespace kagi {

class ReportGuard {
public:
    /// A copy of `field`, read under the lock.
    template <class T>
    T Read(const T& field) const {
        std::lock_guard lock(mutex_);
        return field;
    }
    /// Sets `field` to `value` under the lock.
    template <class T, class V>
    void Write(T& field, V&& value) {
        std::lock_guard lock(mutex_);
        field = std::forward<V>(value);
    }

private:
    mutable std::mutex mutex_;
};

}  // namespace kagi
