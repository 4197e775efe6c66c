/*
 * Connects the scene's life cycle to its slots: Start requests, Update delivers, OnDestroy
 * releases.
 */
#include "ads/AdMobNativeAdLoader.h"

#include "engine/scene/Registry.h"

namespace kagi {

void AdMobNativeAdLoader::Describe(TypeBuilder<AdMobNativeAdLoader>& t) {
    t.Field("NativeAds", &AdMobNativeAdLoader::NativeAds);
}

AdMobNativeAd* AdMobNativeAdLoader::GetNativeAdByKey(std::string_view key) {
    for (AdMobNativeAd& slot : NativeAds) {
        if (slot.Key != key) continue;
        // Brings the slot up to date for a caller that runs before this frame's Update. The
        // returned pointer leads into NativeAds, so resizing that vector invalidates it.
        slot.DeliverReports();
        return &slot;
    }
    return nullptr;
}

void AdMobNativeAdLoader::Start() {
    for (AdMobNativeAd& slot : NativeAds) slot.RequestNativeAd();
}

void AdMobNativeAdLoader::Update() {
    for (AdMobNativeAd& slot : NativeAds) slot.DeliverReports();
}

void AdMobNativeAdLoader::OnDestroy() {
    for (AdMobNativeAd& slot : NativeAds) slot.Release();
}

}  // namespace kagi
