#pragma once
// The native ad slots of a scene, on the scene object "NativeAdLoader":
// before its first frame it requests an ad for every slot, in list order;
// native ad objects find their slot by key through the ad facade. Every
// frame, and before it hands a slot out, it delivers the slots' load
// reports (they come from the SDK's thread). When it goes, it releases
// every slot's native ads.

#include <string_view>
#include <vector>

#include "ads/AdMobNativeAd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class AdMobNativeAdLoader : public Component {
public:
    std::vector<AdMobNativeAd> NativeAds;  ///< the slots, in scene-data order

    /// The first slot whose Key equals `key` exactly, with its reports
    /// delivered, or null.
    AdMobNativeAd* GetNativeAdByKey(std::string_view key);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<AdMobNativeAdLoader>& t);
};

}  // namespace kagi
