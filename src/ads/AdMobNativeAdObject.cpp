/*
 * Copies a slot into the panel once, in Start, and keeps no link to the slot afterwards. The
 * slot's load state at that moment therefore decides what the panel shows.
 */
#include "ads/AdMobNativeAdObject.h"

#include "ads/AdManager.h"
#include "ads/AdMobNativeAd.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

void AdMobNativeAdObject::Describe(TypeBuilder<AdMobNativeAdObject>& t) {
    t.Field("key", &AdMobNativeAdObject::key)
        .Field("PRText", &AdMobNativeAdObject::PRText)
        .Field("ShortText", &AdMobNativeAdObject::ShortText)
        .Field("AdImage", &AdMobNativeAdObject::AdImage);
}

void AdMobNativeAdObject::Start() {
    AdMobNativeAd* slot = AdManager::Instance().GetNativeAdByKey(key);
    if (slot == nullptr) {
        Log::Warning(gameObject().Path() + ": AdMobNativeAdObject: no native ad slot \"" + key +
                     "\" (none of that key, or no NativeAdLoader in the scene); the panel is hidden");
        gameObject().SetActive(false);
        return;
    }
    // Each handle may be unset, in which case that part is skipped. The copy comes before the ad
    // check, so without a loaded ad the panel shows the slot's current texts and picture, and
    // IsShow is left unchanged.
    if (Text* label = PRText.Get()) label->text = slot->PRText;
    if (Text* label = ShortText.Get()) label->text = slot->ShortText;
    if (RawImage* image = AdImage.Get()) image->texture = slot->ImageTexture;
    if (!slot->NativeAd) return;
    slot->IsShow = true;
    slot->NativeAd->RegisterIconImageObject(gameObject());
}

}  // namespace kagi
