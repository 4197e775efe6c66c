/*
 * Static front of the SDK: calls are passed on to the AdRuntime instance or to its screen. The one
 * piece of state held here is the initialised flag, which a delayed report sets and Reset clears.
 */
#include "sdk/ads/AdSdk.h"

#include <atomic>

#include "engine/log/Log.h"
#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {
namespace {

// Atomic because the report that sets it and the callers that read it can be on different threads.
std::atomic<bool> g_initialized{false};

}  // namespace

void AdSdk::SetMode(AdsMode mode) {
    AdRuntime::Get().SetMode(mode);
    Log::Info("AdSdk: mode " + EnumWord(mode));
}

AdsMode AdSdk::Mode() { return AdRuntime::Get().Mode(); }

void AdSdk::SetReporting(AdReporting reporting) {
    AdRuntime::Get().SetReporting(reporting);
    Log::Info("AdSdk: reporting " + EnumWord(reporting));
}

AdReporting AdSdk::Reporting() { return AdRuntime::Get().Reporting(); }

void AdSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdRuntime::Get().Report(AdRuntime::INIT_SECONDS, [onComplete = std::move(onComplete)] {
        // Set before the callback, so code run by onComplete already sees IsInitialized return
        // true.
        g_initialized.store(true);
        if (onComplete) onComplete({true, "stand-in ready"});
    });
}

bool AdSdk::IsInitialized() { return g_initialized.load(); }

void AdSdk::Tick(double gameTime) { AdRuntime::Get().Tick(gameTime); }

void AdSdk::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    AdRuntime::Get().Screen().SetPresenter(std::move(presenter));
}

std::optional<ShownAd> AdSdk::Shown() { return AdRuntime::Get().Screen().Shown(); }

bool AdSdk::PressClose(std::string& why) { return AdRuntime::Get().Screen().PressClose(why); }

std::vector<ShownBanner> AdSdk::Banners() { return AdRuntime::Get().Screen().Banners(); }

bool AdSdk::OnReportThread() { return AdRuntime::Get().OnReportThread(); }

bool AdSdk::WaitForReports() { return AdRuntime::Get().WaitForReports(); }

void AdSdk::Reset() {
    // The runtime goes first: it forgets pending reports, among them an initialisation not yet
    // completed, which could otherwise set the flag again after it was cleared.
    AdRuntime::Get().Reset();
    g_initialized.store(false);
}

}  // namespace kagi::sdk
