#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Blink(Image& image) {
//       for (;;) { image.color.a = 0; co_await WaitForSeconds{0.5f}; ... }
//   }
//   world.StartRoutine(object, Blink(image));
//
// Building a routine does not run it. Starting it on an object runs its first
// step inside the starting call; later steps run in the routine phase of later
// frames. A routine belongs to the object it was started on and stops when
// that object is destroyed. `co_await` on another Routine runs it as a
// sub-step and resumes when it finishes. An exception inside a routine is
// logged and ends that routine only.

#include "engine/scene/Coroutine.h"
#include <exception>
#include <utility>

namespace kagi {

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
#if KAGI_COROUTINE_TAIL_CALLS
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
#else
        void await_suspend(HandleType h) noexcept;
#endif
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        bool failed = false;
        bool startedByParent = false;  ///< no tail calls: runs inside the awaiting routine's await_suspend
        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// True when this holds a coroutine.
    bool Valid() const { return static_cast<bool>(handle_); }
    /// True once the coroutine ran to its end.
    bool Done() const { return !handle_ || handle_.done(); }
    HandleType Raw() const { return handle_; }

    /// Awaiting a routine runs it as a sub-step of the awaiting one.
    struct SubAwaiter {
        HandleType child;
        bool await_ready() const noexcept { return !child || child.done(); }
#if KAGI_COROUTINE_TAIL_CALLS
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
#else
        // The child's first step runs here; a child done at once lets the
        // parent go on without suspending (one that failed keeps it, as the
        // tail-call form does).
        bool await_suspend(std::coroutine_handle<> parent) noexcept {
            auto& promise = child.promise();
            promise.continuation = parent;
            promise.startedByParent = true;
            child.resume();
            promise.startedByParent = false;
            return !child.done() || promise.failed;
        }
#endif
        void await_resume() const noexcept {}
    };
    SubAwaiter operator co_await() & noexcept { return {handle_}; }
    SubAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    explicit Routine(HandleType h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    HandleType handle_;
};

/// Suspends until `seconds` of game time have passed since the wait began
/// (resumes in the first frame at which that holds; never in the same frame).
/// A wait object can be awaited again and again (each await starts anew).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Suspends until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace kagi
