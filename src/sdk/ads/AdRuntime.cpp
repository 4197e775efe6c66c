/*
 * Joins the worker that delivers reports to the main loop that does the screen work. Calls from
 * other threads become delayed jobs on the worker or entries in a locked queue, and Tick moves
 * both on by game time. With frame reporting, a report that queues screen work during Tick's first
 * wait has it run in that same Tick.
 */
#include "sdk/ads/AdRuntime.h"

#include "engine/log/Log.h"

namespace kagi::sdk {
namespace {

// Lives outside the runtime so that Alive can still be read after the static runtime is destroyed.
std::atomic<bool> g_alive{false};

}  // namespace

AdRuntime& AdRuntime::Get() {
    static AdRuntime runtime;
    return runtime;
}

AdRuntime::AdRuntime() : screen_([this](Job job) { Report(0.0, std::move(job)); }) { g_alive.store(true); }

AdRuntime::~AdRuntime() { g_alive.store(false); }

bool AdRuntime::Alive() { return g_alive.load(); }

AdRuntime::LoadPlan AdRuntime::PlanLoad() const {
    switch (Mode()) {
        case AdsMode::Fail: return {LOAD_SECONDS, false, {AdError::ERROR_NO_FILL, NO_FILL_MESSAGE}};
        case AdsMode::Slow: return {SLOW_LOAD_SECONDS, true, {}};
        case AdsMode::Silent: return {0.0, false, {}, false};
        case AdsMode::Fill:
        case AdsMode::NoReward: break;
    }
    return {LOAD_SECONDS, true, {}};
}

void AdRuntime::PrepareShow(const LoadPlan& plan, AdFormat format, const std::string& unitId) {
    if (!plan.fills || !plan.reports) return;
    OnMainLoop([this, content = AdPanelContent{format, unitId}] { screen_.Prepare(content); });
}

void AdRuntime::OnMainLoop(Job job) {
    if (!job) return;
    std::lock_guard lock(mainMutex_);
    mainWork_.push_back(std::move(job));
}

bool AdRuntime::WaitForReports() {
    if (worker_.RunDue(WAIT_LIMIT)) return true;
    if (!OnReportThread()) Log::Warning("AdSdk: reports still running after the wait limit; the frame goes on");
    return false;
}

void AdRuntime::Tick(double gameTime) {
    const bool waits = Reporting() == AdReporting::Frame;
    worker_.AdvanceTo(gameTime);
    if (waits) {
        WaitForReports();
    } else if (!worker_.WaitForOverdue(FREE_LATENESS_SECONDS, WAIT_LIMIT)) {
        Log::Warning("AdSdk: reports still overdue after the wait limit; the frame goes on");
    }
    const double now = worker_.Clock();
    // Advancing before the queued work means an ad opened in this Tick starts at zero elapsed; a
    // clock going from 10.0 to 10.5 gives 0.5 to an ad already shown.
    screen_.Advance(now - lastClock_);
    lastClock_ = now;
    RunMainWork();
    if (waits) WaitForReports();
}

void AdRuntime::RunMainWork() {
    std::vector<Job> work;
    {
        std::lock_guard lock(mainMutex_);
        // Swapping under the lock lets jobs call OnMainLoop without deadlock; what they add waits
        // for the next Tick.
        work.swap(mainWork_);
    }
    for (Job& job : work) job();
}

void AdRuntime::Reset() {
    worker_.DropPending(WAIT_LIMIT);
    {
        std::lock_guard lock(mainMutex_);
        mainWork_.clear();
    }
    screen_.Clear();
    lastClock_ = worker_.Clock();
    mode_.store(AdsMode::Fill);
    SetReporting(AdReporting::Frame);
}

}  // namespace kagi::sdk
