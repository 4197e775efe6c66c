#pragma once
// The game's one way to advertisements. It holds no ads: every call looks up
// the active scene object of the ad's kind by its fixed name ("RewardedAd",
// "RewardedInterstitialAd", "InterstitialAd", "NativeAdLoader") in the
// running engine's world and passes the call on to its component. Without
// the object or its component the call is dropped: its callback never runs,
// the operation returns false, and GetNativeAdByKey returns none.
//
// Threads: main loop. The look-up walks the scene, so a callback on the
// SDK's report thread must not call the facade directly: it moves the call
// to the main loop (ActiveUtility's work queue). Callbacks run on the report
// thread.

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

    // Each operation below returns true when it was passed on, false when
    // the object or its component is missing (the call was dropped).

    /// AdMobRewardedAd.LoadAd on "RewardedAd".
    bool LoadRewardedVideo(AdMobRewardedAd::LoadedAction onFinish);
    /// AdMobRewardedAd.ShowAd on "RewardedAd": `onFinish` runs when the
    /// player has earned the reward; `onClosed`, if given, when the ad has
    /// gone (closed or failed to show, after the reward if there was one).
    bool ShowRewardedVideo(Action onFinish, Action onClosed = nullptr);
    /// AdMobRewardedInterstitialAd.LoadAd on "RewardedInterstitialAd".
    bool LoadRewardedInterstitial(AdMobRewardedInterstitialAd::LoadedAction onFinish);
    /// AdMobRewardedInterstitialAd.Show on "RewardedInterstitialAd": `onFinish` runs on the reward.
    bool ShowRewardedInterstitial(Action onFinish);
    /// AdMobInterstitialAd.Load on "InterstitialAd".
    bool LoadInterstitialAd(AdMobInterstitialAd::LoadedAction onFinish);
    /// AdMobInterstitialAd.Show on "InterstitialAd".
    bool ShowInterstitialAd();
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
