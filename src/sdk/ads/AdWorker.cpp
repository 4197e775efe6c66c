/*
 * Runs timed jobs on one thread, guarded by a single mutex. Post queues a job against the SDK
 * clock, AdvanceTo moves that clock, and Run takes the earliest due job whenever a window is open
 * or delivery is free. The main loop waits on idle_ for the worker to catch up, and the worker
 * waits on wake_ for something to do. Jobs run with the mutex released, so they may post more
 * jobs.
 */
#include "sdk/ads/AdWorker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Threads.h"

namespace kagi::sdk {

AdWorker::AdWorker() {
    if constexpr (!HAS_THREADS) return;  // RunDue runs the jobs on the main loop
    // Run starts by taking this mutex, so no job can run before workerId_ is set and
    // OnWorkerThread can answer correctly.
    std::lock_guard lock(mutex_);
    thread_ = std::thread([this] { Run(); });
    workerId_ = thread_.get_id();
}

AdWorker::~AdWorker() {
    {
        // Set under the mutex so the worker cannot miss it between testing stop_ and going to
        // sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AdWorker::Post(double delaySeconds, Job job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        // Negative delays count as 0. At clock 12.0 a delay of 1.5 gives a due time of 13.5; the
        // order number settles ties.
        pending_.push_back({clock_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(job)});
    }
    wake_.notify_all();
}

void AdWorker::SetFreeDelivery(bool free) {
    {
        std::lock_guard lock(mutex_);
        free_ = free;
    }
    wake_.notify_all();
}

bool AdWorker::FreeDelivery() const {
    std::lock_guard lock(mutex_);
    return free_;
}

void AdWorker::AdvanceTo(double gameTime) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Only forward steps count, and the first call just sets the base. Game times 10.0, 10.5,
        // 0.0, 0.25 move the clock by 0, 0.5, 0 and 0.25.
        if (hasGameTime_ && gameTime > lastGameTime_) clock_ += gameTime - lastGameTime_;
        lastGameTime_ = gameTime;
        hasGameTime_ = true;
        wake = free_;
    }
    if (wake) wake_.notify_all();  // jobs may have come due
}

bool AdWorker::RunDue(std::chrono::milliseconds timeout) {
    // A job waiting here would wait for itself, since running_ stays true until it returns.
    if (OnWorkerThread()) return false;
    if constexpr (!HAS_THREADS) {
        RunDueHere();
        return true;
    }
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, so an empty queue alone does not mean that the
    // work is finished.
    const auto idle = [this] { return !running_ && NextDue() == pending_.end(); };
    if (idle()) return true;  // nothing due: the worker sleeps on (a frame would wake it twice for nothing)
    windowOpen_ = true;
    wake_.notify_all();
    const bool done = idle_.wait_for(lock, timeout, idle);
    // Closed after a timeout too; jobs still queued then wait for the next window unless delivery
    // is free.
    windowOpen_ = false;
    return done;
}

bool AdWorker::WaitForOverdue(double lateness, std::chrono::milliseconds timeout) {
    if (OnWorkerThread()) return false;
    if constexpr (!HAS_THREADS) {
        (void)lateness;
        (void)timeout;
        RunDueHere();
        return true;
    }
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this, lateness] {
        // With the clock at 10.0 and a lateness of 0.5, a job due at 9.4 keeps the caller waiting
        // and one due at 9.5 does not.
        const double latest = clock_ - lateness;
        if (running_ && runningDue_ < latest) return false;  // taken but not yet finished
        return std::none_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due < latest; });
    });
}

void AdWorker::DropPending(std::chrono::milliseconds timeout) {
    std::vector<Pending> dropped;  // released outside the lock: their captures may post again
    std::unique_lock lock(mutex_);
    dropped.swap(pending_);
    hasGameTime_ = false;
    if (!OnWorkerThread()) idle_.wait_for(lock, timeout, [this] { return !running_; });
    lock.unlock();
    dropped.clear();
}

double AdWorker::Clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

std::size_t AdWorker::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::vector<AdWorker::Pending>::iterator AdWorker::NextDue() {
    auto next = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == pending_.end() || next->due > clock_ + DUE_TOLERANCE) return pending_.end();
    return next;
}

void AdWorker::RunDueHere() {
    std::unique_lock lock(mutex_);
    for (auto next = NextDue(); next != pending_.end(); next = NextDue()) RunTaken(lock, next);
}

void AdWorker::RunTaken(std::unique_lock<std::mutex>& lock, std::vector<Pending>::iterator next) {
    // Moved out and erased before the mutex is released, because a Post meanwhile may reallocate
    // the queue and invalidate the iterator.
    Job job = std::move(next->job);
    pending_.erase(next);
    running_ = true;
    lock.unlock();
    RunJob(job);
    lock.lock();
    running_ = false;
}

void AdWorker::RunJob(Job& job) {
    // Without threads, reports from here count as the SDK's own thread's
    // (OnWorkerThread); with them the flag is never written.
    if constexpr (!HAS_THREADS) runningHere_ = true;
    // An exception that escaped the worker's thread function would terminate the process.
    try {
        job();
    } catch (const std::exception& e) {
        Log::Error(std::string("AdSdk: a report failed: ") + e.what());
    } catch (...) {
        Log::Error("AdSdk: a report failed");
    }
    job = nullptr;  // captures go before the window can close
    if constexpr (!HAS_THREADS) runningHere_ = false;
}

void AdWorker::Run() {
    std::unique_lock lock(mutex_);
    bool paused = false;  // free delivery: the pause before the next job is over
    while (!stop_) {
        auto next = windowOpen_ || free_ ? NextDue() : pending_.end();
        if (next == pending_.end()) {
            paused = false;
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (free_ && !windowOpen_ && !paused) {
            // Lets the main loop get further into its frame; the job is picked again after.
            std::uniform_int_distribution<long> pause(0, FREE_JITTER.count());
            // The wait releases the mutex and ends early only for stop_, not for new jobs. The
            // queue may have changed by then, so the loop searches again with paused set to skip a
            // second pause.
            wake_.wait_for(lock, std::chrono::microseconds(pause(jitter_)), [this] { return stop_; });
            paused = true;
            continue;
        }
        paused = false;
        runningDue_ = next->due;
        RunTaken(lock, next);
        idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace kagi::sdk
