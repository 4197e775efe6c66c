/*
 * Carries a banner from load to screen and its presses back to events. Load asks the runtime for a
 * plan and queues a report; a filled report queues Present on the main loop and raises Loaded.
 * Present opens the banner under its id, and a press comes back through Clicked, which reports
 * Opening and then Closed. Screen changes are made on the main loop and name the banner by id.
 */
#include "sdk/ads/BannerView.h"

#include "sdk/ads/AdRuntime.h"

namespace kagi::sdk {
namespace {

// The atomic counter gives banners created on different threads distinct ids, starting at 1.
std::uint64_t NextBannerId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(Key{}, std::move(unitId), size, position);
}

BannerView::BannerView(Key, std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position), id_(NextBannerId()) {}

BannerView::~BannerView() {
    if (!AdRuntime::Alive()) return;  // process exit: the screen goes with the runtime
    // Captures only the id, because the object is gone by the time a queued step runs.
    AdRuntime::Get().OnMainLoop([id = id_] { AdRuntime::Get().Screen().CloseBanner(id); });
}

void BannerView::Load(const AdRequest& request) {
    (void)request;
    if (!life_.BeginLoad()) return;
    AdRuntime& runtime = AdRuntime::Get();
    const AdRuntime::LoadPlan plan = runtime.PlanLoad();
    runtime.ReportLoad(plan, [self = shared_from_this(), plan] {
        if (!self->life_.FinishLoad(plan.fills)) return;
        if (!plan.fills) {
            self->FailedToLoad.Raise(plan.error);
            return;
        }
        AdRuntime::Get().OnMainLoop([self] { self->Present(); });
        self->Loaded.Raise();
    });
}

void BannerView::Present() {
    // Destroy may have been called after the report queued this step.
    if (IsDestroyed()) return;
    // A strong reference in the press callback could keep the banner alive and so hold off the
    // destructor that closes it.
    std::weak_ptr<BannerView> weak = weak_from_this();
    AdBannerContent content{unitId_, size_, position_};
    AdRuntime::Get().Screen().OpenBanner(id_, content, !hidden_.load(), [weak] {
        if (auto self = weak.lock()) self->Clicked();
    });
}

void BannerView::Clicked() {
    AdRuntime::Get().Report(0.0, [self = shared_from_this()] {
        if (self->IsDestroyed()) return;
        self->Opening.Raise();
        self->Closed.Raise();
    });
}

void BannerView::Show() {
    // Stored as well as sent to the screen, so a Show or Hide before the load finishes still
    // decides how Present opens the banner.
    hidden_.store(false);
    AdRuntime::Get().OnMainLoop([id = id_] { AdRuntime::Get().Screen().SetBannerVisible(id, true); });
}

void BannerView::Hide() {
    hidden_.store(true);
    AdRuntime::Get().OnMainLoop([id = id_] { AdRuntime::Get().Screen().SetBannerVisible(id, false); });
}

void BannerView::Destroy() {
    life_.Destroy();
    AdRuntime::Get().OnMainLoop([id = id_] { AdRuntime::Get().Screen().CloseBanner(id); });
}

}  // namespace kagi::sdk
