#pragma once
// Shows one native ad slot in the scene: before its first frame it asks the
// ad facade for the slot named `key` and copies the slot's mark, headline
// and picture into its labels and raw image, once. With a loaded ad it also
// hands its own object to the SDK as the ad's icon image object. An ad that
// loads later is not shown by this object. Without a slot of that key (or
// without a loader in the scene) there is nothing to show: the object hides
// its own scene object, the ad's panel, rather than a half-filled ad.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace kagi {

class AdMobNativeAdObject : public Component {
public:
    std::string key;           ///< slot to display; empty on creation
    Handle<Text> PRText;       ///< receives the slot's PRText (scene data)
    Handle<Text> ShortText;    ///< receives the slot's ShortText (scene data)
    Handle<RawImage> AdImage;  ///< receives the slot's ImageTexture (scene data)

    void Start() override;

    static void Describe(TypeBuilder<AdMobNativeAdObject>& t);
};

}  // namespace kagi
