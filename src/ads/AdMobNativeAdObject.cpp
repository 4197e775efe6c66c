#include "ads/AdMobNativeAdObject.h"

#include "ads/AdManager.h"
#include "ads/AdMobNativeAd.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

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
        // Nothing to show: the labels keep what the scene data gave them.
        Log::Warning("AdMobNativeAdObject " + gameObject().Path() + ": no native ad slot \"" + key + "\"");
        return;
    }
    if (Text* label = PRText.Get()) label->text = slot->PRText;
    if (Text* label = ShortText.Get()) label->text = slot->ShortText;
    if (RawImage* image = AdImage.Get()) image->texture = slot->ImageTexture;
    if (!slot->NativeAd) return;
    slot->IsShow = true;
    slot->NativeAd->RegisterIconImageObject(gameObject());
}

}  // namespace kagi
