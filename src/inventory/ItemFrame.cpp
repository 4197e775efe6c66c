/*
 * Passes the bar's drawing orders on to the slot's two images; an image that is not set is
 * skipped.
 */
#include "inventory/ItemFrame.h"

#include "engine/scene/Registry.h"

namespace kagi {

void ItemFrame::SetFrameColor(Color color) {
    if (Image* frame = Frame.Get()) frame->color = color;
}

void ItemFrame::SetItemSprite(std::shared_ptr<Sprite> sprite) {
    Image* image = ItemImage.Get();
    if (image == nullptr) return;
    // The path is read before the pointer is moved away below; a null sprite clears both, so path
    // and value agree.
    image->sprite.path = sprite ? sprite->Path() : std::string();
    image->sprite.value = std::move(sprite);
}

void ItemFrame::SetItemImageShown(bool shown) {
    if (Image* image = ItemImage.Get()) image->SetEnabled(shown);
}

void ItemFrame::Describe(TypeBuilder<ItemFrame>& t) {
    t.Field("Frame", &ItemFrame::Frame).Field("ItemImage", &ItemFrame::ItemImage);
}

}  // namespace kagi
