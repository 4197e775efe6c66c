#pragma once
// One native ad slot of an AdMobNativeAdLoader, filled in the scene data:
//   {"Key": "title", "AdMobUnitId": {...}, "AdMobTestId": {...}, "IsTest": true,
//    "PRText": "", "ShortText": "", "ImageTexture": "Sprites/...", ...}
// RequestNativeAd asks the SDK for an ad; when one loads, the slot takes its
// headline, its first picture and the "PR" mark, which native ad objects
// read before their first frame.
//
// Threads: the SDK reports on its own thread, at any moment, while the main
// loop may be reading the slot (a native ad object starting) and pictures
// may only be looked up on the main loop. So the report thread only files
// each report with the slot, under a lock; DeliverReports, on the main loop
// (the loader calls it every frame and before handing a slot out), runs the
// load handlers, which write the slot's fields. A slot copied or moved
// (while a scene is built) starts afresh: reports for requests of the old
// slot are dropped, and an ad they deliver is destroyed.

#include <memory>
#include <string>

#include "ads/AdMobUnitId.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Texture.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"

namespace kagi {

class AdMobNativeAd : public AdMobUnitSelection {
public:
    static constexpr const char* PR_MARK = "PR";

    std::shared_ptr<sdk::NativeAd> NativeAd;  ///< the loaded ad; none before it and after a failed load
    std::string Key;                          ///< name native ad objects ask for; empty on creation
    std::string PRText;                       ///< sponsored mark; "PR" once an ad has loaded
    std::string ShortText;                    ///< the loaded ad's headline
    Asset<Texture> ImageTexture;              ///< the loaded ad's first picture; none on creation
    std::string RequestCondition;             ///< not read
    bool IsShow = false;                      ///< true once handed to a native ad object; false when an ad loads

    AdMobNativeAd();
    AdMobNativeAd(const AdMobNativeAd& other);
    AdMobNativeAd& operator=(const AdMobNativeAd& other);
    AdMobNativeAd(AdMobNativeAd&& other) noexcept;
    AdMobNativeAd& operator=(AdMobNativeAd&& other) noexcept;

    /// True while NativeAd is present.
    bool IsLoaded() const { return NativeAd != nullptr; }
    /// Builds an SDK loader for UnitId (unified native ads), subscribes the
    /// loaded and failed handlers, and loads.
    void RequestNativeAd();
    /// False when no ad has loaded; otherwise sets IsShow and hands `object`
    /// to the SDK as the ad's icon image object, returning true.
    bool RegisterIconImageObject(GameObject& object);
    /// Main loop: runs the load handlers for the reports filed since the
    /// last call, in the order they came.
    void DeliverReports();
    /// Destroys the loaded ad and any ad of a report not yet delivered; the
    /// slot's texts and picture stay. The loader runs it when it goes.
    void Release();

    /// The loaded handler: takes the ad's picture, the mark and its headline.
    void HandleUnifiedNativeAdLoaded(const std::shared_ptr<sdk::NativeAd>& ad);
    /// The failure handler: drops the ad and logs the message; the texts stay.
    void HandleNativeAdFailedToLoad(const sdk::AdError& error);

private:
    struct Reports;
    /// Reports filed by the report thread; alive as long as this slot is, at this address.
    std::shared_ptr<Reports> reports_;
};

template <>
struct FieldCodec<AdMobNativeAd> {
    /// Reads an object with any of the slot's scene-data keys.
    static bool Read(const nlohmann::json& j, AdMobNativeAd& out, BindContext& ctx);
    static FieldValue Write(const AdMobNativeAd& v);
};

}  // namespace kagi
