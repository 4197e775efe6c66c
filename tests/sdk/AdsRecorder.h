#pragma once
// Records ad events from whichever thread reports them, with the game time
// and whether the report came from the SDK's report thread.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/AdSdk.h"

namespace kagi::test {

class AdsRecorder {
public:
    struct Entry {
        std::string event;
        double time = 0.0;
        bool onReportThread = false;
    };

    /// The game time stamped on entries; the test's main loop sets it.
    std::atomic<double> now{0.0};

    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        entries_.push_back({std::move(event), now.load(), sdk::AdSdk::OnReportThread()});
    }
    /// A handler recording `event` (ignores the event's arguments).
    auto Recorder(std::string event) {
        return [this, event](const auto&... args) {
            ((void)args, ...);
            Add(event);
        };
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const Entry& e : entries_) out.push_back(e.event);
        return out;
    }
    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    /// Time of the first entry named `event`, or -1.
    double TimeOf(const std::string& event) const {
        std::lock_guard lock(mutex_);
        for (const Entry& e : entries_) {
            if (e.event == event) return e.time;
        }
        return -1.0;
    }
    bool AllOnReportThread() const {
        std::lock_guard lock(mutex_);
        for (const Entry& e : entries_) {
            if (!e.onReportThread) return false;
        }
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace kagi::test
