#pragma once
// The process-wide core the ad objects share: the report thread, the queue
// of screen work for the main loop, the run's mode and the screen. Game code
// uses AdSdk; this is for the SDK's own ad classes.
//
// Threads: Report and OnMainLoop may be called from any thread. Tick runs on
// the main loop: it advances the clock, lets the report thread deliver every
// report due by then while it waits (bounded), advances the screen, runs the
// queued screen work and lets the reports this caused be delivered, so every
// report lands at a fixed point of a frame. With free reporting Tick only
// advances the clock, the screen and the screen work; the report thread
// delivers on its own, whenever a report is due, and Tick waits only for a
// report more than FREE_LATENESS_SECONDS overdue. Screen() is main loop only.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdWorker.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdsMode.h"

namespace kagi::sdk {

class AdRuntime {
public:
    using Job = std::function<void()>;

    static constexpr double LOAD_SECONDS = 1.0;                   ///< game seconds a load takes (fill, fail, noreward)
    static constexpr double SLOW_LOAD_SECONDS = 8.0;              ///< game seconds a load takes in slow mode
    static constexpr double INIT_SECONDS = 0.1;                   ///< game seconds the initialisation takes
    static constexpr std::chrono::milliseconds WAIT_LIMIT{2000};  ///< real time Tick waits for reports
    /// Free reporting: game seconds a due report may lag behind the main
    /// loop before Tick waits for it (headless frames run far faster than real time).
    static constexpr double FREE_LATENESS_SECONDS = 0.25;
    static constexpr const char* NO_FILL_MESSAGE = "No fill.";

    /// How a load requested now will end.
    struct LoadPlan {
        double delaySeconds = LOAD_SECONDS;
        bool fills = true;
        AdError error;        ///< set when !fills
        bool reports = true;  ///< false: the load never reports back (silent mode)
    };

    /// The one runtime of the process (created on first use).
    static AdRuntime& Get();
    /// False once the runtime is being torn down at process exit (ads
    /// released then must not call Get).
    static bool Alive();

    AdRuntime();
    /// Marks the runtime gone before its members go (see Alive).
    ~AdRuntime();
    AdRuntime(const AdRuntime&) = delete;
    AdRuntime& operator=(const AdRuntime&) = delete;

    /// Sets the run's mode. Any thread.
    void SetMode(AdsMode mode) { mode_.store(mode); }
    /// The run's mode. Any thread.
    AdsMode Mode() const { return mode_.load(); }
    /// Sets when reports are delivered. Any thread.
    void SetReporting(AdReporting reporting) { worker_.SetFreeDelivery(reporting == AdReporting::Free); }
    /// When reports are delivered. Any thread.
    AdReporting Reporting() const { return worker_.FreeDelivery() ? AdReporting::Free : AdReporting::Frame; }
    /// The outcome of a load requested now, from the mode (the same for every format).
    LoadPlan PlanLoad() const;

    /// Runs `job` on the report thread after `delaySeconds` of game time. Any thread.
    void Report(double delaySeconds, Job job) { worker_.Post(delaySeconds, std::move(job)); }
    /// Runs `job`, the report of a load planned as `plan`, after the plan's
    /// latency; never when the plan does not report. Any thread.
    void ReportLoad(const LoadPlan& plan, Job job) {
        if (plan.reports) Report(plan.delaySeconds, std::move(job));
    }
    /// Queues screen work for the next Tick on the main loop. Any thread.
    void OnMainLoop(Job job);
    /// A full-screen ad's load planned as `plan` has begun: when it will
    /// fill, the screen prepares its panel (AdScreen::Prepare) on the next
    /// Tick. Any thread.
    void PrepareShow(const LoadPlan& plan, AdFormat format, const std::string& unitId);
    /// Main loop, once per frame, with the game time in seconds.
    void Tick(double gameTime);
    /// Lets the report thread deliver every report due now, waiting (bounded
    /// by WAIT_LIMIT); true when all were delivered. Main loop.
    bool WaitForReports();
    /// True on the report thread.
    bool OnReportThread() const { return worker_.OnWorkerThread(); }
    /// The SDK clock, seconds of game time.
    double Clock() const { return worker_.Clock(); }

    /// The screen work (main loop only).
    AdScreen& Screen() { return screen_; }

    /// Forgets pending reports and screen work, takes ads off the screen and
    /// goes back to the fill mode and frame reporting. Main loop; tests call it between cases.
    void Reset();

private:
    void RunMainWork();

    std::atomic<AdsMode> mode_{AdsMode::Fill};
    std::mutex mainMutex_;
    std::vector<Job> mainWork_;  ///< guarded by mainMutex_
    AdScreen screen_;
    double lastClock_ = 0.0;  ///< main loop only
    AdWorker worker_;         ///< last: its thread stops before the rest goes
};

}  // namespace kagi::sdk
