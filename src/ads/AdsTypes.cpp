/*
 * Enters the ad components and IDFA in the shared registry, each under a string equal to its class
 * name.
 */
#include "ads/AdsTypes.h"

#include "ads/AdMobAdaptiveBanner.h"
#include "ads/AdMobInterstitialAd.h"
#include "ads/AdMobNativeAdLoader.h"
#include "ads/AdMobNativeAdObject.h"
#include "ads/AdMobRewardedAd.h"
#include "ads/AdMobRewardedInterstitialAd.h"
#include "ads/IDFA.h"
#include "engine/scene/Registry.h"

namespace kagi {

void RegisterAdsTypes() {
    Registry& r = Registry::Get();
    // A new component of this folder needs its own line here before scene data can name it.
    r.Add<AdMobRewardedAd>("AdMobRewardedAd");
    r.Add<AdMobInterstitialAd>("AdMobInterstitialAd");
    r.Add<AdMobRewardedInterstitialAd>("AdMobRewardedInterstitialAd");
    r.Add<AdMobAdaptiveBanner>("AdMobAdaptiveBanner");
    r.Add<AdMobNativeAdLoader>("AdMobNativeAdLoader");
    r.Add<AdMobNativeAdObject>("AdMobNativeAdObject");
    r.Add<IDFA>("IDFA");
}

}  // namespace kagi
