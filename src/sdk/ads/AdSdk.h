#pragma once
// The advertising SDK's process-wide operations. This build carries a
// stand-in for the mobile SDK: every ad unit id (the well-known test ids,
// "ca-app-pub-3940256099942544/...", and any other) is served by it, and a
// run-wide mode (AdsMode) decides how loads and rewarded ads end.
//
// Threads: reports (load results, ad events, the initialisation completion)
// come from the SDK's own report thread, never the main loop. The main loop
// calls Tick once per frame with the game time; load latencies and the
// rewarded countdown are counted in that game time. With frame reporting
// (the default) reports are delivered inside Tick, while the main loop waits
// for them (bounded), so they land at a fixed point of a frame and headless
// runs repeat exactly. With free reporting they land whenever they are due,
// while the main loop runs its frame, as a real SDK's do. Ad operations may
// be called from any thread, the report thread included; what they do on
// screen runs inside Tick, on the main loop.
//
// Index: AdSdk (mode, initialisation, tick, presenter, what is on screen).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdPresenter.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsMode.h"

namespace kagi::sdk {

class AdSdk {
public:
    /// The prefix of the SDK's published test ad unit ids.
    static constexpr const char* TEST_UNIT_PREFIX = "ca-app-pub-3940256099942544";

    /// Game seconds after which a load that has not reported counts as lost
    /// (longer than any load of the modes that report).
    static constexpr double LOAD_TIMEOUT_SECONDS = 10.0;

    /// Sets how loads and rewarded ads behave from now on (default Fill). Any thread.
    static void SetMode(AdsMode mode);
    /// The mode in force. Any thread.
    static AdsMode Mode();

    /// Sets when reports are delivered from now on (default Frame). Any thread.
    static void SetReporting(AdReporting reporting);
    /// When reports are delivered. Any thread.
    static AdReporting Reporting();

    /// Starts the SDK; `onComplete` runs on the report thread once it is ready.
    /// Loads work without it too. Any thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    /// True once initialisation has completed.
    static bool IsInitialized();

    /// Main loop, once per frame: advances the SDK clock to `gameTime`
    /// (seconds), delivers due reports and runs queued screen work.
    static void Tick(double gameTime);
    /// Sets who draws the SDK's panels and banners (null: nothing is drawn). Main loop.
    static void SetPresenter(std::shared_ptr<AdPresenter> presenter);

    /// The full-screen ad on screen now, if any. Main loop.
    static std::optional<ShownAd> Shown();
    /// Presses the shown ad's close button. False, with `why` set, when
    /// nothing is shown or it cannot be closed yet (a rewarded countdown). Main loop.
    static bool PressClose(std::string& why);
    /// The banners on screen. Main loop.
    static std::vector<ShownBanner> Banners();

    /// True on the SDK's report thread.
    static bool OnReportThread();
    /// Lets the report thread deliver every report due now, waiting
    /// (bounded); true when all were delivered. Main loop (Tick does this).
    static bool WaitForReports();

    /// Forgets pending reports and screen work, takes every ad off the
    /// screen, clears the initialisation and goes back to Fill and Frame. Main loop.
    static void Reset();
};

}  // namespace kagi::sdk
