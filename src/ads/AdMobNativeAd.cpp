/*
 * Carries native ad results from the SDK's thread to the main loop and into a slot's fields.
 * RequestNativeAd subscribes two small handlers that only file a NativeAdReport; DeliverReports
 * later takes the filed reports and runs the real handlers. The Reports object between them is the
 * one state both threads touch, and it has its own mutex. The codec at the end reads and writes a
 * slot as JSON.
 */
#include "ads/AdMobNativeAd.h"

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace kagi {

// One load report: the delivered ad (possibly none) or the failure.
struct NativeAdReport {
    // Null is allowed here even without an error; the loaded handler copes with it.
    std::shared_ptr<sdk::NativeAd> ad;
    // Decides the kind of report: when set, the report is a failure and `ad` is null.
    std::optional<sdk::AdError> error;
};

// Kept in a separate heap object so that SDK handlers can hold a weak reference to it and need no
// pointer to the slot, which may move or go.
struct AdMobNativeAd::Reports {
    std::mutex mutex;
    std::vector<NativeAdReport> filed;  ///< guarded by mutex

    void File(NativeAdReport report) {
        std::lock_guard lock(mutex);
        filed.push_back(std::move(report));
    }
    std::vector<NativeAdReport> Take() {
        std::lock_guard lock(mutex);
        // Swaps the whole list out and leaves an empty one. The lock is held only for the swap, so
        // handlers run without blocking the report thread, and a report filed meanwhile waits for
        // the next Take.
        return std::exchange(filed, {});
    }
};

namespace {

// Copies every field but the reports, which stay the destination's own.
void CopyFields(AdMobNativeAd& to, const AdMobNativeAd& from) {
    // Assigns the base part alone, which carries the unit ids and the test switch.
    static_cast<AdMobUnitSelection&>(to) = from;
    // Copies the pointer, not the ad: both slots then share one SDK ad.
    to.NativeAd = from.NativeAd;
    to.Key = from.Key;
    to.PRText = from.PRText;
    to.ShortText = from.ShortText;
    to.ImageTexture = from.ImageTexture;
    to.RequestCondition = from.RequestCondition;
    to.IsShow = from.IsShow;
}

// An absent key counts as success and leaves `out` as it was, so scene data need only name the
// fields that differ from the defaults.
template <class F>
bool ReadKey(const nlohmann::json& j, const char* key, F& out, BindContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    return FieldCodec<F>::Read(*it, out, ctx);
}

}  // namespace

AdMobNativeAd::AdMobNativeAd() : reports_(std::make_shared<Reports>()) {}

AdMobNativeAd::AdMobNativeAd(const AdMobNativeAd& other) : reports_(std::make_shared<Reports>()) {
    CopyFields(*this, other);
}

AdMobNativeAd& AdMobNativeAd::operator=(const AdMobNativeAd& other) {
    if (this == &other) return *this;
    CopyFields(*this, other);
    // Letting go of the old Reports makes the weak references of earlier requests expire, which is
    // how their late reports are recognised and dropped.
    reports_ = std::make_shared<Reports>();
    return *this;
}

// A move copies the fields and leaves `other` with its own Reports, since DeliverReports and
// Release use reports_ without a null check. Being noexcept, it is also the constructor
// std::vector picks when it grows.
AdMobNativeAd::AdMobNativeAd(AdMobNativeAd&& other) noexcept : reports_(std::make_shared<Reports>()) {
    CopyFields(*this, other);
}

AdMobNativeAd& AdMobNativeAd::operator=(AdMobNativeAd&& other) noexcept {
    if (this == &other) return *this;
    CopyFields(*this, other);
    reports_ = std::make_shared<Reports>();
    return *this;
}

void AdMobNativeAd::RequestNativeAd() {
    auto loader = sdk::AdLoader::Create(UnitId(), sdk::NativeAdKind::Unified);
    // The handlers capture this weak reference instead of `this`. A successful lock() keeps
    // Reports alive until the filing is done, even if the slot goes at that moment.
    std::weak_ptr<Reports> reports = reports_;
    loader->NativeAdLoaded += [reports](const std::shared_ptr<sdk::NativeAd>& ad) {
        if (auto filed = reports.lock()) {
            filed->File({ad, std::nullopt});
        } else if (ad) {
            ad->Destroy();  // the slot has gone: nobody will show or release it
        }
    };
    loader->FailedToLoad += [reports](const sdk::AdError& error) {
        if (auto filed = reports.lock()) filed->File({nullptr, error});
    };
    loader->Load(sdk::AdRequest{});
}

void AdMobNativeAd::DeliverReports() {
    // Reports are applied in turn, so the last one decides: a loaded ad followed by a failure
    // leaves NativeAd null, while the first one's headline and picture remain.
    for (NativeAdReport& report : reports_->Take()) {
        if (report.error) {
            HandleNativeAdFailedToLoad(*report.error);
        } else {
            HandleUnifiedNativeAdLoaded(report.ad);
        }
    }
}

bool AdMobNativeAd::RegisterIconImageObject(GameObject& object) {
    if (!NativeAd) return false;
    IsShow = true;
    NativeAd->RegisterIconImageObject(object);
    return true;
}

void AdMobNativeAd::Release() {
    if (NativeAd) NativeAd->Destroy();
    // An ad still waiting in a report has not reached NativeAd, so the line above misses it and it
    // must be destroyed here.
    for (NativeAdReport& report : reports_->Take()) {
        if (report.ad) report.ad->Destroy();
    }
}

void AdMobNativeAd::HandleUnifiedNativeAdLoaded(const std::shared_ptr<sdk::NativeAd>& ad) {
    Log::Info("HandleUnifiedNativeAdLoaded");
    NativeAd = ad;
    // With no ad delivered, NativeAd is now null, so IsLoaded gives false; the texts and picture
    // keep their earlier values.
    if (!ad) return;
    // The test is needed because front() on an empty list is undefined. An ad without pictures
    // leaves the previous picture in place.
    if (!ad->ImageTextures().empty()) ImageTexture.Set(ad->ImageTextures().front());
    PRText = PR_MARK;
    ShortText = ad->Headline();
    IsShow = false;
}

void AdMobNativeAd::HandleNativeAdFailedToLoad(const sdk::AdError& error) {
    NativeAd = nullptr;
    Log::Info("HandleOnAdFailedToLoad");
    Log::Info(error.message);
}

bool FieldCodec<AdMobNativeAd>::Read(const nlohmann::json& j, AdMobNativeAd& out, BindContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a native ad slot object");
        return false;
    }
    bool ok = ReadKey(j, "Key", out.Key, ctx);
    // ReadKey stands before `&& ok` on purpose: the other way round, the first bad key would
    // short-circuit and skip the rest. This way each key is tried, and fields that were read keep
    // their new values even when the result is false.
    ok = ReadKey(j, "AdMobUnitId", out.AdMobUnitId, ctx) && ok;
    ok = ReadKey(j, "AdMobTestId", out.AdMobTestId, ctx) && ok;
    ok = ReadKey(j, "IsTest", out.IsTest, ctx) && ok;
    ok = ReadKey(j, "PRText", out.PRText, ctx) && ok;
    ok = ReadKey(j, "ShortText", out.ShortText, ctx) && ok;
    ok = ReadKey(j, "ImageTexture", out.ImageTexture, ctx) && ok;
    ok = ReadKey(j, "RequestCondition", out.RequestCondition, ctx) && ok;
    ok = ReadKey(j, "IsShow", out.IsShow, ctx) && ok;
    return ok;
}

FieldValue FieldCodec<AdMobNativeAd>::Write(const AdMobNativeAd& v) {
    // UnitId and IsLoaded are computed for the output only; Read does not look for them.
    return {nlohmann::json{{"Key", v.Key},
                           {"AdMobUnitId", FieldCodec<AdMobUnitId>::Write(v.AdMobUnitId).json},
                           {"AdMobTestId", FieldCodec<AdMobUnitId>::Write(v.AdMobTestId).json},
                           {"IsTest", v.IsTest},
                           {"UnitId", v.UnitId()},
                           {"PRText", v.PRText},
                           {"ShortText", v.ShortText},
                           {"ImageTexture", v.ImageTexture.path},
                           {"RequestCondition", v.RequestCondition},
                           {"IsShow", v.IsShow},
                           {"IsLoaded", v.IsLoaded()}}};
}

}  // namespace kagi
