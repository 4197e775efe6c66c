// The report thread: jobs run on it, never on the caller's thread, only
// inside a delivery window the main loop opens (or at any moment in free
// delivery), once the game-time clock has reached their due time, in due
// order (posting order on ties).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/AdWorker.h"

namespace kagi::sdk {
namespace {

using namespace std::chrono_literals;

// Tests a worker that runs jobs on its own thread, with the test thread in the part of the main
// loop: it posts jobs, moves the clock with AdvanceTo and opens delivery windows with RunDue.
// Trace is the shared record; jobs add entries under its mutex, which wakes a waiting test and
// notes any job that ran on the thread that created the Trace. After a successful RunDue the
// entries can be taken at once, while free delivery needs WaitForAny. Jobs capture locals by
// reference, so none may still run once those are gone.
class Trace {
public:
    void Add(std::string what) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(what));
        // Set once and never cleared, not even by Take, so one entry from the wrong thread shows
        // in the final check.
        if (std::this_thread::get_id() == mainThread_) offWorker_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        // Empties the list as it returns it, so each check sees only what was added since the
        // last.
        return std::exchange(entries_, {});
    }
    /// Waits up to `limit` for an entry; true when one arrived.
    bool WaitForAny(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so an entry added earlier is not missed, and a
        // spurious wake-up does not end the wait.
        return changed_.wait_for(lock, limit, [this] { return !entries_.empty(); });
    }
    bool RanOnCallerThread() const {
        std::lock_guard lock(mutex_);
        return offWorker_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> entries_;
    // Taken at construction, so a Trace has to be created on the thread that stands for the
    // caller.
    const std::thread::id mainThread_ = std::this_thread::get_id();
    bool offWorker_ = false;
};

TEST(AdWorkerThreadTest, JobsRunOnTheWorkerInDueOrderOnceGameTimeReachesThem) {
    AdWorker worker;
    Trace trace;
    worker.AdvanceTo(0.0);
    // Posted out of due order; b and c share one due time, so only the order of posting decides
    // between them.
    worker.Post(1.0, [&] { trace.Add("a@1"); });
    worker.Post(0.5, [&] { trace.Add("b@0.5"); });
    worker.Post(0.5, [&] { trace.Add("c@0.5"); });
    worker.Post(0.0, [&] { trace.Add("d@0"); });

    // The argument limits the wait for the worker thread. It is real time and separate from the
    // game time that makes jobs due.
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"d@0"});
    // 0.4 falls short of 0.5, so an open window alone runs nothing.
    worker.AdvanceTo(0.4);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_TRUE(trace.Take().empty());
    worker.AdvanceTo(0.5);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"b@0.5", "c@0.5"}));
    worker.AdvanceTo(1.0);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"a@1"});
    EXPECT_FALSE(trace.RanOnCallerThread());
    EXPECT_EQ(worker.PendingCount(), 0u);
}

TEST(AdWorkerThreadTest, ADueJobWaitsForTheNextWindow) {
    AdWorker worker;
    Trace trace;
    worker.AdvanceTo(0.0);
    worker.Post(0.0, [&] { trace.Add("job"); });
    // A bounded wait cannot prove that the job would never run, but it gives the worker time to
    // run it too early.
    EXPECT_FALSE(trace.WaitForAny(50ms)) << "ran outside a delivery window";
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"job"});
}

// Free delivery: no window is needed; a job runs once the clock reaches it,
// in due order, while the main loop does something else.
TEST(AdWorkerThreadTest, FreeDeliveryRunsDueJobsWithoutAWindow) {
    AdWorker worker;
    Trace trace;
    worker.SetFreeDelivery(true);
    worker.AdvanceTo(0.0);
    worker.Post(0.5, [&] { trace.Add("b@0.5"); });
    worker.Post(0.0, [&] { trace.Add("a@0"); });
    ASSERT_TRUE(trace.WaitForAny(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"a@0"});
    EXPECT_FALSE(trace.WaitForAny(50ms)) << "ran before it was due";
    worker.AdvanceTo(0.5);
    ASSERT_TRUE(trace.WaitForAny(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"b@0.5"});
    EXPECT_FALSE(trace.RanOnCallerThread());

    // Back to windows: a due job waits again.
    worker.SetFreeDelivery(false);
    // Posted with 0.0, so it is due at once and only the closed window holds it back.
    worker.Post(0.0, [&] { trace.Add("c"); });
    EXPECT_FALSE(trace.WaitForAny(50ms));
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"c"});
}

TEST(AdWorkerThreadTest, WaitForOverdueReturnsOnceNoJobIsLaterThanTheLateness) {
    AdWorker worker;
    std::atomic<int> ran{0};
    worker.AdvanceTo(0.0);
    worker.Post(0.0, [&] { ++ran; });
    worker.AdvanceTo(1.0);
    // Windows closed: the job stays one second overdue.
    EXPECT_TRUE(worker.WaitForOverdue(2.0, 2s)) << "within the lateness";
    // Due at 0.0 with the clock at 1.0, the job is 1.0 s late: inside a lateness of 2.0, beyond
    // one of 0.25. No window is open to run it, so this call uses up its 50 ms.
    EXPECT_FALSE(worker.WaitForOverdue(0.25, 50ms));
    worker.SetFreeDelivery(true);
    EXPECT_TRUE(worker.WaitForOverdue(0.25, 2s));
    ASSERT_TRUE(worker.RunDue(2s));  // lets a job that is still running finish
    EXPECT_EQ(ran.load(), 1);

    // A job taken off the list but not finished (its thread descheduled, say) is still late.
    std::mutex gate;
    // Held by the test, so the job below stops inside its body until the unlock.
    std::unique_lock hold(gate);
    std::atomic<bool> started{false};
    worker.Post(0.0, [&] {
        started = true;
        std::lock_guard wait(gate);
    });
    // Puts the clock at least 1 s past the running job's due time, well beyond the 0.25 allowed.
    worker.AdvanceTo(2.0);
    while (!started.load()) std::this_thread::yield();
    EXPECT_FALSE(worker.WaitForOverdue(0.25, 50ms));
    // Must come before the last wait, since the job cannot finish without the gate.
    hold.unlock();
    EXPECT_TRUE(worker.WaitForOverdue(0.25, 2s));
}

TEST(AdWorkerThreadTest, JobsPostedByAJobRunInTheSameWindowWhenDue) {
    AdWorker worker;
    Trace trace;
    worker.AdvanceTo(0.0);
    worker.Post(0.0, [&] {
        trace.Add("first");
        // Already due when posted, so it still runs in the window that is open, while the next one
        // has to wait for the clock.
        worker.Post(0.0, [&] { trace.Add("follow-up"); });
        worker.Post(1.0, [&] { trace.Add("later"); });
        EXPECT_FALSE(worker.RunDue(2s)) << "the worker cannot wait for itself";
    });
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"first", "follow-up"}));
    worker.AdvanceTo(1.0);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"later"});
}

TEST(AdWorkerThreadTest, GameTimeGoingBackRebasesTheClockInsteadOfFreezingIt) {
    AdWorker worker;
    Trace trace;
    worker.AdvanceTo(100.0);
    worker.Post(1.0, [&] { trace.Add("job"); });
    worker.AdvanceTo(0.0);  // a new world starts at 0
    worker.AdvanceTo(0.5);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_TRUE(trace.Take().empty());
    // The clock has followed the time down from 100 instead of staying there, and the job now
    // falls due at 1.0 on the new count.
    EXPECT_DOUBLE_EQ(worker.Clock(), 0.5);
    worker.AdvanceTo(1.0);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"job"});
}

TEST(AdWorkerThreadTest, DropPendingForgetsEveryJob) {
    AdWorker worker;
    Trace trace;
    worker.AdvanceTo(0.0);
    worker.Post(0.0, [&] { trace.Add("now"); });
    worker.Post(1.0, [&] { trace.Add("later"); });
    worker.DropPending(2s);
    EXPECT_EQ(worker.PendingCount(), 0u);
    worker.AdvanceTo(0.0);
    // Moves well past both due times, so the window below shows that the jobs are really gone and
    // not just uncounted.
    worker.AdvanceTo(5.0);
    ASSERT_TRUE(worker.RunDue(2s));
    EXPECT_TRUE(trace.Take().empty());
}

TEST(AdWorkerThreadTest, PostsFromManyThreadsAllRunExactlyOnce) {
    AdWorker worker;
    worker.AdvanceTo(0.0);
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 100;
    std::mutex mutex;
    // One slot for each job, sized before the threads start: a lost job leaves 0 and a repeated
    // one leaves 2.
    std::vector<int> counts(THREADS * PER_THREAD, 0);
    std::atomic<int> producersDone{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < THREADS; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                // The index is copied into the job when it is posted, because the loop variables
                // change or are gone by the time it runs. The times are spread over 0, 0.01 and
                // 0.02 s.
                worker.Post(0.01 * (i % 3), [&, index = t * PER_THREAD + i] {
                    std::lock_guard lock(mutex);
                    ++counts[index];
                });
            }
            // Raised after a thread's last post, so once it reaches THREADS no further job can
            // arrive.
            ++producersDone;
        });
    }
    double time = 0.0;
    // One frame of the main loop: the clock moves first, so the window covers jobs that fall due
    // at the new time.
    auto frame = [&] {
        time += 1.0 / 60.0;
        worker.AdvanceTo(time);
        return worker.RunDue(2s);
    };
    // Keeps a failure from any frame. In the loop frame() stands to the left of &&, so frames go
    // on running even after one has failed.
    bool delivered = true;
    while (producersDone.load() < THREADS) delivered = frame() && delivered;  // frames run while they post
    for (auto& p : producers) p.join();
    EXPECT_TRUE(delivered);
    // Three more frames add 0.05 s, past the largest posted time of 0.02 s, so the last jobs are
    // delivered too.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame());
    EXPECT_EQ(worker.PendingCount(), 0u);
    std::lock_guard lock(mutex);
    for (int c : counts) EXPECT_EQ(c, 1);
}

}  // namespace
}  // namespace kagi::sdk
