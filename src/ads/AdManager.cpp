#include "ads/AdManager.h"

#include "ads/AdMobNativeAdLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

namespace kagi {

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

template <class C>
C* AdManager::Find(std::string_view objectName) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    GameObject* object = engine->GetWorld().FindObject(objectName);
    return object ? object->GetComponent<C>() : nullptr;
}

void AdManager::LoadRewardedVideo(AdMobRewardedAd::LoadedAction onFinish) {
    if (auto* ad = Find<AdMobRewardedAd>(REWARDED_AD_OBJECT)) ad->LoadAd(std::move(onFinish));
}

void AdManager::ShowRewardedVideo(Action onFinish, Action onClosed) {
    if (auto* ad = Find<AdMobRewardedAd>(REWARDED_AD_OBJECT)) ad->ShowAd(std::move(onFinish), std::move(onClosed));
}

void AdManager::LoadRewardedInterstitial(AdMobRewardedInterstitialAd::LoadedAction onFinish) {
    if (auto* ad = Find<AdMobRewardedInterstitialAd>(REWARDED_INTERSTITIAL_AD_OBJECT)) ad->LoadAd(std::move(onFinish));
}

void AdManager::ShowRewardedInterstitial(Action onFinish) {
    if (auto* ad = Find<AdMobRewardedInterstitialAd>(REWARDED_INTERSTITIAL_AD_OBJECT)) ad->Show(std::move(onFinish));
}

void AdManager::LoadInterstitialAd(AdMobInterstitialAd::LoadedAction onFinish) {
    if (auto* ad = Find<AdMobInterstitialAd>(INTERSTITIAL_AD_OBJECT)) ad->Load(std::move(onFinish));
}

void AdManager::ShowInterstitialAd() {
    if (auto* ad = Find<AdMobInterstitialAd>(INTERSTITIAL_AD_OBJECT)) ad->Show();
}

AdMobNativeAd* AdManager::GetNativeAdByKey(std::string_view key) {
    auto* loader = Find<AdMobNativeAdLoader>(NATIVE_AD_LOADER_OBJECT);
    return loader ? loader->GetNativeAdByKey(key) : nullptr;
}

}  // namespace kagi
