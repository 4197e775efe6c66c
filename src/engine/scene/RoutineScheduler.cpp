#include "engine/scene/RoutineScheduler.h"

#include <cassert>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace kagi {
namespace {

// The task being resumed, and the scheduler clock it runs under. Routines run
// on the main thread only, so a plain static suffices.
struct Running {
    void* task = nullptr;
    long long frame = 0;
    double time = 0.0;
};
Running g_running;

// Small epsilon so that waits summed from 1/60 s steps end on the frame where
// the exact sum would reach the wait.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace

#if KAGI_COROUTINE_TAIL_CALLS
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation && !promise.failed) return promise.continuation;
    return std::noop_coroutine();
}
#else
void Routine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    auto& promise = h.promise();
    if (promise.startedByParent) return;  // the parent's await_suspend goes on from here
    if (promise.continuation && !promise.failed) promise.continuation.resume();
}
#endif

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::SuspendForSeconds(h, seconds); }
void NextFrame::await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::SuspendForFrame(h); }

void RoutineScheduler::SuspendForSeconds(std::coroutine_handle<> leaf, float seconds) {
    auto* task = static_cast<Task*>(g_running.task);
    assert(task && "WaitForSeconds awaited outside a started routine");
    task->leaf = leaf;
    task->wait = WaitKind::Seconds;
    task->sinceFrame = g_running.frame;
    task->sinceTime = g_running.time;
    task->seconds = seconds;
}

void RoutineScheduler::SuspendForFrame(std::coroutine_handle<> leaf) {
    auto* task = static_cast<Task*>(g_running.task);
    assert(task && "NextFrame awaited outside a started routine");
    task->leaf = leaf;
    task->wait = WaitKind::Frame;
    task->sinceFrame = g_running.frame;
    task->sinceTime = g_running.time;
}

void RoutineScheduler::Start(GameObject& owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return;
    auto task = std::make_unique<Task>();
    task->owner = ObjectHandle(&owner);
    task->leaf = routine.Raw();
    task->root = std::move(routine);
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref, ref.leaf);
}

void RoutineScheduler::Resume(Task& task, std::coroutine_handle<> leaf) {
    Running saved = g_running;
    g_running.task = &task;
    g_running.frame = frame_;
    g_running.time = time_;
    task.wait = WaitKind::None;
    task.leaf = {};
    leaf.resume();
    g_running = saved;
    if (task.root.Done() || task.root.Raw().promise().failed || task.wait == WaitKind::None) {
        // Finished, failed, or suspended on something that is not ours: the task ends.
        task.finished = true;
    }
}

bool RoutineScheduler::Due(const Task& task, long long frame, double time) const {
    if (task.finished || frame <= task.sinceFrame) return false;
    switch (task.wait) {
        case WaitKind::Frame: return true;
        case WaitKind::Seconds: return time - task.sinceTime + TIME_EPSILON >= task.seconds;
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::BeginFrame(long long frame, double time) {
    frame_ = frame;
    time_ = time;
}

void RoutineScheduler::Step() {
    // Tasks started during this step are appended; index-based iteration over
    // the count at entry leaves them for later frames.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        if (task.finished) continue;
        if (!task.owner) {
            task.finished = true;
            continue;
        }
        if (!Due(task, frame_, time_)) continue;
        Resume(task, task.leaf);
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->finished || !t->owner; });
}

void RoutineScheduler::Clear() { tasks_.clear(); }

std::size_t RoutineScheduler::WaitingCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_) n += (!t->finished && t->owner) ? 1 : 0;
    return n;
}

}  // namespace kagi
