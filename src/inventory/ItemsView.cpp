/*
 * Keeps the held items in order and draws one page of them into the slots. Slots are numbered from
 * 0 on the page shown, Items across all pages, and adding MAX_VIEW_ITEM times CurrentItemPage
 * turns a slot into an entry. Icons and arrows depend on items and page, frame colours on page and
 * selection, so a change of selection alone redraws only the frames. A tap on a slot selects it; a
 * tap on the selected one asks, through OnOpenItem, for it to be opened.
 */
#include "inventory/ItemsView.h"

#include <algorithm>

#include "app/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "inventory/ResourcesLoader.h"

namespace kagi {
namespace {

void SetShown(const Handle<Image>& image, bool shown) {
    if (Image* i = image.Get()) i->SetEnabled(shown);
}

}  // namespace

void ItemsView::SetIsEnable(bool value) {
    InterfaceView::SetIsEnable(value);
    for (const Handle<Button>& button : buttons) {
        if (Button* b = button.Get()) b->interactable = value;
    }
}

const Item* ItemsView::SelectedItem() const {
    // -1 means nothing is selected; the upper test covers an index that Items does not reach. The
    // pointer returned is into Items and may dangle after the next change to that list.
    if (SelectedItemIndex < 0 || SelectedItemIndex >= ItemCount()) return nullptr;
    return &Items[static_cast<std::size_t>(SelectedItemIndex)];
}

void ItemsView::AddItem(const Item& item, bool selectItem) {
    Items.push_back(item);
    // SelectLast finds the entry just added, as it is the last one, and has already redrawn the
    // bar.
    if (selectItem && SelectLast(item.Id)) return;
    Redraw();
}

bool ItemsView::SelectLast(const std::string& itemId) {
    const auto last = std::find_if(Items.rbegin(), Items.rend(), [&](const Item& item) { return item.Id == itemId; });
    if (last == Items.rend()) return false;
    // Turns the reverse iterator into a forward index: with ids a, b, a, c and a sought, rend
    // minus last is 3, so the index is 2, the later a.
    SelectedItemIndex = static_cast<int>(Items.rend() - last) - 1;
    CurrentItemPage = SelectedItemIndex / MAX_VIEW_ITEM;
    Redraw();
    return true;
}

void ItemsView::AddItem(const Item& item) { AddItem(item, false); }

void ItemsView::DeleteItem(const std::string& itemId) {
    // The selection goes whichever item is deleted, because erasing shifts the entries: with a, b,
    // c and index 2 on c, deleting a moves c to 1 and leaves 2 past the end.
    SelectedItemIndex = -1;
    std::erase_if(Items, [&](const Item& item) { return item.Id == itemId; });
    Redraw();
}

void ItemsView::SetItems(const std::vector<Item>& items) {
    SelectedItemIndex = -1;
    Items = items;
    Redraw();
}

void ItemsView::ClearSelection() {
    SelectedItemIndex = -1;
    UpdateSelectedFrames();
}

void ItemsView::SelectItem(int index) {
    if (!GameManager::PlayerInputOn()) return;
    // Were MAX_VIEW_ITEM 5, slot 2 on page 1 would be entry 7; a tap on an empty slot fails the
    // range test below.
    index += MAX_VIEW_ITEM * CurrentItemPage;
    if (index < 0 || index >= ItemCount()) return;
    if (index != SelectedItemIndex) {
        SelectedItemIndex = index;
        UpdateSelectedFrames();
        return;
    }
    if (OnOpenItem) {
        // Copy: the handler may replace itself while it runs.
        const std::function<void(int)> open = OnOpenItem;
        open(index);
    }
}

void ItemsView::NextPage() {
    if (!GameManager::PlayerInputOn()) return;
    CurrentItemPage = std::min(CurrentItemPage + 1, ItemCount() / MAX_VIEW_ITEM);
    Redraw();
}

void ItemsView::PrevPage() {
    if (!GameManager::PlayerInputOn()) return;
    // Page 0 is the floor; a negative page would give UpdateItemPage negative indexes into Items.
    CurrentItemPage = std::max(CurrentItemPage - 1, 0);
    Redraw();
}

void ItemsView::UpdateItemPage() {
    // Were MAX_VIEW_ITEM 5 with six items held, page 0 would show the next arrow, as 5 is below 6,
    // and page 1 would not, as 10 is not.
    SetShown(NextArrowImage, MAX_VIEW_ITEM * (CurrentItemPage + 1) < ItemCount());
    SetShown(PrevArrowImage, CurrentItemPage != 0);
    const int slots = std::min(MAX_VIEW_ITEM, static_cast<int>(itemFrames.size()));
    for (int i = 0; i < slots; ++i) {
        ItemFrame* frame = itemFrames[static_cast<std::size_t>(i)].Get();
        if (frame == nullptr) continue;
        const int index = i + MAX_VIEW_ITEM * CurrentItemPage;
        if (index >= ItemCount()) {
            frame->SetItemImageShown(false);  // the old picture stays assigned
            continue;
        }
        std::shared_ptr<Sprite> icon = ResourcesLoader::LoadItemIcon(Items[static_cast<std::size_t>(index)].Id);
        // Without an icon the slot stays an empty frame: an image without a
        // picture would draw a plain rectangle of its colour.
        frame->SetItemImageShown(icon != nullptr);
        // Comes last because the move leaves icon empty, and the null test above still needs it.
        frame->SetItemSprite(std::move(icon));
    }
}

void ItemsView::UpdateSelectedFrames() {
    for (std::size_t i = 0; i < itemFrames.size(); ++i) {
        ItemFrame* frame = itemFrames[i].Get();
        if (frame == nullptr) continue;
        // A selection on another page lights no slot here but is kept, and -1 matches none.
        const bool selected = static_cast<int>(i) + MAX_VIEW_ITEM * CurrentItemPage == SelectedItemIndex;
        frame->SetFrameColor(selected ? selectedColor : defaultColor);
    }
}

void ItemsView::Awake() {
    if (itemFrames.size() < static_cast<std::size_t>(MAX_VIEW_ITEM)) {
        Log::Error("ItemsView: " + gameObject().Path() + ": itemFrames has " + std::to_string(itemFrames.size()) +
                   " slots, needs " + std::to_string(MAX_VIEW_ITEM) + "; items beyond them are not shown");
    }
    Redraw();
}

void ItemsView::Redraw() {
    UpdateItemPage();
    UpdateSelectedFrames();
}

void ItemsView::Describe(TypeBuilder<ItemsView>& t) {
    t.Inherits<InterfaceView>()
        .Field("selectedColor", &ItemsView::selectedColor)
        .Field("defaultColor", &ItemsView::defaultColor)
        .Field("buttons", &ItemsView::buttons)
        .Field("itemFrames", &ItemsView::itemFrames)
        .Field("PrevArrowImage", &ItemsView::PrevArrowImage)
        .Field("NextArrowImage", &ItemsView::NextArrowImage)
        .Field("CurrentItemPage", &ItemsView::CurrentItemPage)
        .Field("SelectedItemIndex", &ItemsView::SelectedItemIndex)
        .Property("ItemIds",
                  [](ItemsView& v) {
                      std::vector<std::string> ids;
                      for (const Item& item : v.Items) ids.push_back(item.Id);
                      return ids;
                  })
        .Property("SelectedItemId",
                  [](ItemsView& v) {
                      // An empty string stands for no selection.
                      const Item* item = v.SelectedItem();
                      return item ? item->Id : std::string();
                  })
        .Method("SelectItem", &ItemsView::SelectItem)
        .Method("NextPage", &ItemsView::NextPage)
        .Method("PrevPage", &ItemsView::PrevPage);
}

}  // namespace kagi
