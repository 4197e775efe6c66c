#pragma once
// Runs the timed routines of a world. Each started routine is a task owned by
// the object it was started on; a task is unlinked from its wait before it is
// resumed, so a running step may start (or wait for) other routines freely.

#include "engine/scene/Coroutine.h"
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace kagi {

class RoutineScheduler {
public:
    /// Sets the clock of the frame that begins: number and game time. Called
    /// before anything of the frame runs (input included), so every routine
    /// started or waiting during frame `frame` counts its wait from it.
    void BeginFrame(long long frame, double time);
    /// Starts `routine` owned by `owner`: its first step runs inside this call.
    /// Its waits count from the current frame (the one BeginFrame set last):
    /// a next-frame wait begun in frame N resumes in frame N + 1.
    void Start(GameObject& owner, Routine routine);
    /// Resumes every task whose wait is over at the current frame; tasks that
    /// begin waiting during this call are left for later frames.
    void Step();
    /// Frees tasks that finished or whose owner is gone (end of frame).
    void Sweep();
    /// Destroys every task at once (world teardown).
    void Clear();
    /// Number of tasks that still wait.
    std::size_t WaitingCount() const;

    // Called by the awaiters while a task runs.
    static void SuspendForSeconds(std::coroutine_handle<> leaf, float seconds);
    static void SuspendForFrame(std::coroutine_handle<> leaf);

private:
    enum class WaitKind { None, Frame, Seconds };
    struct Task {
        ObjectHandle owner;
        Routine root;
        std::coroutine_handle<> leaf;
        WaitKind wait = WaitKind::None;
        long long sinceFrame = 0;
        double sinceTime = 0.0;
        double seconds = 0.0;
        bool finished = false;
    };
    void Resume(Task& task, std::coroutine_handle<> leaf);
    bool Due(const Task& task, long long frame, double time) const;

    std::vector<std::unique_ptr<Task>> tasks_;
    long long frame_ = 0;
    double time_ = 0.0;
};

}  // namespace kagi
