#pragma once
// The game's one way to advertisements. It holds no ads: every call looks up
// the active scene object of the ad's kind by its fixed name ("RewardedAd",
// "RewardedInterstitialAd", "InterstitialAd", "NativeAdLoader") in the
// running engine's world and passes the call on to its component. Without
// the object or its component the call is dropped: its callback never runs,
// and GetNativeAdByKey returns none.
//
// Threads: callable from the main loop and from the SDK's report thread (the
// hint flow shows its video straight from the load callback). Callbacks run
// on the report thread; callers move scene work to the main loop.

#include <functional>
#include <string_view>

#include "ads/AdMobInterstitialAd.h"
#include "ads/AdMobRewardedAd.h"
#include "ads/AdMobRewardedInterstitialAd.h"
#include "core/Action.h"

namespace kagi {

class AdMobNativeAd;

class AdManager {
public:
    static constexpr const char* REWARDED_AD_OBJECT = "RewardedAd";
    static constexpr const char* REWARDED_INTERSTITIAL_AD_OBJECT = "RewardedInterstitialAd";
    static constexpr const char* INTERSTITIAL_AD_OBJECT = "InterstitialAd";
    static constexpr const char* NATIVE_AD_LOADER_OBJECT = "NativeAdLoader";

    /// The facade, created on first use; lives for the whole process.
    static AdManager& Instance();

    /// AdMobRewardedAd.LoadAd on "RewardedAd".
    void LoadRewardedVideo(AdMobRewardedAd::LoadedAction onFinish);
    /// AdMobRewardedAd.ShowAd on "RewardedAd": `onFinish` runs when the
    /// player has earned the reward; `onClosed`, if given, when the ad has
    /// gone (closed or failed to show, after the reward if there was one).
    void ShowRewardedVideo(Action onFinish, Action onClosed = nullptr);
    /// AdMobRewardedInterstitialAd.LoadAd on "RewardedInterstitialAd".
    void LoadRewardedInterstitial(AdMobRewardedInterstitialAd::LoadedAction onFinish);
    /// AdMobRewardedInterstitialAd.Show on "RewardedInterstitialAd": `onFinish` runs on the reward.
    void ShowRewardedInterstitial(Action onFinish);
    /// AdMobInterstitialAd.Load on "InterstitialAd".
    void LoadInterstitialAd(AdMobInterstitialAd::LoadedAction onFinish);
    /// AdMobInterstitialAd.Show on "InterstitialAd".
    void ShowInterstitialAd();
    /// The native ad slot `key` of the AdMobNativeAdLoader on "NativeAdLoader", or null.
    AdMobNativeAd* GetNativeAdByKey(std::string_view key);

    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

private:
    AdManager() = default;
    /// The component C on the active object `objectName`, or null.
    template <class C>
    static C* Find(std::string_view objectName);
};

}  // namespace kagi
