#pragma once
// A loaded native ad: texts and pictures the game lays out itself. Pictures
// are resource paths of images under the resource folder. Safe to use from
// any thread.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace kagi {
class GameObject;
}

namespace kagi::sdk {

struct NativeAdContent {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string icon;                 ///< resource path
    std::vector<std::string> images;  ///< resource paths, first is the main picture
};

class NativeAd {
    struct Key {};

public:
    /// The stand-in's house advertisement.
    static std::shared_ptr<NativeAd> HouseAd();
    /// An ad with the given content.
    static std::shared_ptr<NativeAd> Make(NativeAdContent content);
    NativeAd(Key, NativeAdContent content) : content_(std::move(content)) {}

    /// Its texts (the headline is the short line a slot shows).
    const std::string& Headline() const { return content_.headline; }
    const std::string& Body() const { return content_.body; }
    const std::string& CallToAction() const { return content_.callToAction; }
    const std::string& Advertiser() const { return content_.advertiser; }
    /// Resource path of the icon.
    const std::string& IconTexture() const { return content_.icon; }
    /// Resource paths of the pictures (may be empty).
    const std::vector<std::string>& ImageTextures() const { return content_.images; }

    /// Records `object` as the scene object that displays the icon (a press
    /// on it counts as a press on the ad); false once destroyed.
    bool RegisterIconImageObject(GameObject& object);
    /// The registered icon object, or null.
    GameObject* IconImageObject() const;
    /// Releases the ad.
    void Destroy();
    /// True once destroyed.
    bool IsDestroyed() const;

private:
    const NativeAdContent content_;
    mutable std::mutex mutex_;
    ObjectHandle iconObject_;
    bool destroyed_ = false;
};

}  // namespace kagi::sdk
