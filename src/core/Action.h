#pragma once
// The game's callback without arguments: passed to every asynchronous
// operation and called once when it finishes, and held several at a time by
// listener lists (run with RunListeners, core/Listeners.h).

#include <functional>

namespace kagi {

using Action = std::function<void()>;

}  // namespace kagi
