#pragma once
// The SDK's own report thread: one std::thread that runs timed jobs (where
// there are no threads, the web build, RunDue runs them on the main loop). Times
// are seconds of an SDK clock that only the main loop advances (from game
// time), so a load's latency is counted in game time while its report still
// comes from this thread.
//
// By default the worker runs jobs only inside a delivery window that the
// main loop opens with RunDue and that closes once nothing due is left:
// every report therefore lands at a fixed point of a frame, while the main
// loop waits, which keeps headless runs repeatable. Jobs posted inside a
// window (a report that starts another step) run in the same window when
// due. In free delivery (SetFreeDelivery) the window stays open: a job runs
// as soon as it is due, after a random real-time pause of up to
// FREE_JITTER, at any moment of the main loop's frame. Jobs due at the same
// time run in the order posted.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <random>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kagi::sdk {

class AdWorker {
public:
    using Job = std::function<void()>;

    static constexpr double DUE_TOLERANCE = 1e-6;                 ///< seconds; absorbs rounding of summed frame times
    static constexpr std::chrono::microseconds FREE_JITTER{800};  ///< longest pause before a free delivery

    /// Starts the thread.
    AdWorker();
    /// Drops pending jobs, lets a running one finish and joins the thread.
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    /// Runs `job` on the worker once the clock has advanced `delaySeconds`
    /// (0: in the current or next delivery window). Any thread.
    void Post(double delaySeconds, Job job);
    /// Free delivery on or off (off on creation). Any thread.
    void SetFreeDelivery(bool free);
    /// True in free delivery.
    bool FreeDelivery() const;
    /// Advances the clock to game time `gameTime`. A game time below the last
    /// one (a new world starting at 0) re-bases the clock without moving it.
    void AdvanceTo(double gameTime);
    /// Opens a delivery window and waits, at most `timeout`, until no job is
    /// due and none runs; then closes it. True when everything due has run.
    /// False at once on the worker itself.
    bool RunDue(std::chrono::milliseconds timeout);
    /// Waits, at most `timeout`, until no job has been due for longer than
    /// `lateness` seconds of the clock and not yet finished (free delivery
    /// keeps reports within that much game time of their due time, however
    /// slowly the worker is scheduled). True when none is that late.
    /// False at once on the worker itself.
    bool WaitForOverdue(double lateness, std::chrono::milliseconds timeout);
    /// Drops every pending job, waits (bounded) for a running one to finish,
    /// and forgets the last game time.
    void DropPending(std::chrono::milliseconds timeout);
    /// The SDK clock, seconds.
    double Clock() const;
    /// True on the worker thread.
    bool OnWorkerThread() const { return runningHere_ || std::this_thread::get_id() == workerId_; }
    /// Number of jobs waiting (due or not).
    std::size_t PendingCount() const;

private:
    struct Pending {
        double due = 0.0;
        std::uint64_t order = 0;
        Job job;
    };

    void Run();
    /// Without threads (HAS_THREADS false): runs every due job on the caller.
    void RunDueHere();
    /// Runs one job, logging what it throws.
    void RunJob(Job& job);
    // Takes the job at `next` off the queue and runs it with the mutex let go (`lock` held on entry and return).
    void RunTaken(std::unique_lock<std::mutex>& lock, std::vector<Pending>::iterator next);
    std::vector<Pending>::iterator NextDue();  // mutex held; end() when none is due

    mutable std::mutex mutex_;
    std::condition_variable wake_;  ///< the worker waits here for windows, jobs and stop
    std::condition_variable idle_;  ///< RunDue and DropPending wait here
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
    double clock_ = 0.0;
    double lastGameTime_ = 0.0;
    bool hasGameTime_ = false;
    bool windowOpen_ = false;
    bool free_ = false;
    bool running_ = false;
    double runningDue_ = 0.0;  ///< due time of the running job
    bool stop_ = false;
    std::minstd_rand jitter_{std::random_device{}()};  ///< worker thread only
    bool runningHere_ = false;                         ///< a job runs on the main loop (no threads)
    std::thread::id workerId_;
    std::thread thread_;  ///< last: starts after every other member exists
};

}  // namespace kagi::sdk
