/*
 * Passes load and show requests for each kind of ad on to the scene component that does the work.
 * Each operation resolves its component anew through Find, so no component pointer is kept between
 * calls and a changed scene needs no registration here. Callbacks are moved along with the
 * request.
 */
#include "ads/AdManager.h"

#include "ads/AdMobNativeAdLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

namespace kagi {

AdManager& AdManager::Instance() {
    // C++ builds a function-local static once, even when several threads make the first call
    // together.
    static AdManager instance;
    return instance;
}

// The engine, the object or the component may be missing, and each case gives null. The result is
// borrowed from the scene, so callers use it at once and do not store it.
template <class C>
C* AdManager::Find(std::string_view objectName) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    GameObject* object = engine->GetWorld().FindObject(objectName);
    return object ? object->GetComponent<C>() : nullptr;
}

bool AdManager::LoadRewardedVideo(AdMobRewardedAd::LoadedAction onFinish) {
    auto* ad = Find<AdMobRewardedAd>(REWARDED_AD_OBJECT);
    if (ad == nullptr) return false;
    ad->LoadAd(std::move(onFinish));
    return true;
}

bool AdManager::ShowRewardedVideo(Action onFinish, Action onClosed) {
    auto* ad = Find<AdMobRewardedAd>(REWARDED_AD_OBJECT);
    if (ad == nullptr) return false;
    ad->ShowAd(std::move(onFinish), std::move(onClosed));
    return true;
}

bool AdManager::LoadRewardedInterstitial(AdMobRewardedInterstitialAd::LoadedAction onFinish) {
    auto* ad = Find<AdMobRewardedInterstitialAd>(REWARDED_INTERSTITIAL_AD_OBJECT);
    if (ad == nullptr) return false;
    ad->LoadAd(std::move(onFinish));
    return true;
}

bool AdManager::ShowRewardedInterstitial(Action onFinish) {
    auto* ad = Find<AdMobRewardedInterstitialAd>(REWARDED_INTERSTITIAL_AD_OBJECT);
    if (ad == nullptr) return false;
    ad->Show(std::move(onFinish));
    return true;
}

bool AdManager::LoadInterstitialAd(AdMobInterstitialAd::LoadedAction onFinish) {
    auto* ad = Find<AdMobInterstitialAd>(INTERSTITIAL_AD_OBJECT);
    if (ad == nullptr) return false;
    ad->Load(std::move(onFinish));
    return true;
}

// True means only that the component was found: AdMobInterstitialAd::Show does nothing while its
// ad is not loaded, and the caller still gets true.
bool AdManager::ShowInterstitialAd() {
    auto* ad = Find<AdMobInterstitialAd>(INTERSTITIAL_AD_OBJECT);
    if (ad == nullptr) return false;
    ad->Show();
    return true;
}

AdMobNativeAd* AdManager::GetNativeAdByKey(std::string_view key) {
    auto* loader = Find<AdMobNativeAdLoader>(NATIVE_AD_LOADER_OBJECT);
    // The pointer leads into the loader's NativeAds vector, so it is valid only while that vector
    // is alive and not resized.
    return loader ? loader->GetNativeAdByKey(key) : nullptr;
}

}  // namespace kagi
