#pragma once
// One slot of the item bar: a border whose colour marks the selection, and
// the held item's icon, drawn only while the slot holds an item. The bar
// writes both; the slot's button (scene data) calls the bar's SelectItem
// with the slot number.

#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace kagi {

class ItemFrame : public Component {
public:
    Handle<Image> Frame;      ///< the slot's border (scene data)
    Handle<Image> ItemImage;  ///< the item's icon (scene data)

    /// Sets the colour of Frame.
    void SetFrameColor(Color color);
    /// Sets the picture of ItemImage (null: none).
    void SetItemSprite(std::shared_ptr<Sprite> sprite);
    /// Enables or disables ItemImage (a disabled image is not drawn).
    void SetItemImageShown(bool shown);

    static void Describe(TypeBuilder<ItemFrame>& t);
};

}  // namespace kagi
