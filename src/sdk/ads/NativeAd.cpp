/*
 * Builds native ads around fixed content and guards the only mutable state, the icon object's
 * handle and the destroyed flag, with one mutex.
 */
#include "sdk/ads/NativeAd.h"

#include "sdk/ads/AdPresenter.h"

namespace kagi::sdk {

std::shared_ptr<NativeAd> NativeAd::Make(NativeAdContent content) {
    return std::make_shared<NativeAd>(Key{}, std::move(content));
}

std::shared_ptr<NativeAd> NativeAd::HouseAd() {
    return Make({"謎解き脱出ゲーム",
                 "教室から脱出しよう。ヒント付きで誰でも遊べます。",
                 "インストール",
                 "Kagi",
                 HOUSE_AD_ICON,
                 {HOUSE_AD_PICTURE}});
}

bool NativeAd::RegisterIconImageObject(GameObject& object) {
    std::lock_guard lock(mutex_);
    if (destroyed_) return false;
    iconObject_ = ObjectHandle(&object);
    return true;
}

GameObject* NativeAd::IconImageObject() const {
    std::lock_guard lock(mutex_);
    return iconObject_.Get();
}

void NativeAd::Destroy() {
    // The flag and handle change under one lock, so a registration racing with this call is either
    // cleared here or refused.
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    iconObject_ = ObjectHandle();
}

bool NativeAd::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

}  // namespace kagi::sdk
