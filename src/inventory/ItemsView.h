#pragma once
// The item bar: the held items, five to a page, in the order they were added,
// with a previous-page and a next-page arrow. Slot i of page p shows item
// p * 5 + i. Tapping an item's slot selects it (its frame takes
// selectedColor); tapping the selected item again asks for it to be opened
// (OnOpenItem, set by the item controller). The bar holds no game rules: what
// is held, selected and opened is the item controller's business.
//
// Drawing: the next arrow shows while a later page holds items, the previous
// arrow on every page but the first; a slot shows its item's icon (loaded
// through ResourcesLoader) or nothing. The selection colour shows only while
// the page that holds the selected item is shown; turning pages keeps the
// selection. Every change of items or page redraws icons, arrows and frames.
//
// Selection is none (-1) or a valid index into Items: every operation that
// removes items clears it first. The page never moves back by itself, so a
// page emptied by a deletion stays shown.
//
// Input: slot taps and page turns do nothing while the game manager's player
// input is off; IsEnable (written by the interface locks) sets the
// interactable flag of the bar's buttons. Adding, deleting and replacing
// items are not guarded. The bar plays no sound.

#include <functional>
#include <string>
#include <vector>

#include "data/Item.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "inventory/ItemFrame.h"
#include "screen/InterfaceView.h"

namespace kagi {

class ItemsView : public InterfaceView {
public:
    static constexpr int MAX_VIEW_ITEM = 5;  ///< item slots per page

    Color selectedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  ///< frame of the selected item's slot (yellow)
    Color defaultColor{0.0f, 0.0f, 0.0f, 1.0f};                  ///< frame of every other slot (black)
    std::vector<Handle<Button>> buttons;        ///< buttons whose interactable flag follows IsEnable (scene data)
    std::vector<Handle<ItemFrame>> itemFrames;  ///< the slots in display order, at least five (scene data)
    Handle<Image> PrevArrowImage;               ///< picture of the previous-page arrow (scene data)
    Handle<Image> NextArrowImage;               ///< picture of the next-page arrow (scene data)
    int CurrentItemPage = 0;                    ///< page shown, from 0
    int SelectedItemIndex = -1;                 ///< index into Items of the selected item; -1: none
    std::function<void(int)> OnOpenItem;        ///< called with the index when the selected item is tapped again
    /// The items in the bar, in the order added. The bar's own copies of the
    /// item table's records (the table may move its records when it grows).
    std::vector<Item> Items;

    /// Stores the switch and sets the interactable flag of every button in `buttons` to it.
    void SetIsEnable(bool value) override;
    /// The selected item, or null when none is selected.
    const Item* SelectedItem() const;

    /// Appends `item`; with `selectItem` also selects it and turns to its page. Redraws.
    void AddItem(const Item& item, bool selectItem);
    /// AddItem(item, false).
    void AddItem(const Item& item);
    /// Clears the selection and removes every item whose Id equals `itemId` (exact match); the page stays. Redraws.
    void DeleteItem(const std::string& itemId);
    /// Clears the selection and replaces the items with a copy of `items`; the page stays. Redraws.
    void SetItems(const std::vector<Item>& items);
    /// Selects the last entry with Id `itemId` and turns to its page. Redraws.
    /// False, changing nothing, when the bar holds no such item.
    bool SelectLast(const std::string& itemId);
    /// Clears the selection; the items and the page stay. Redraws the frames.
    void ClearSelection();

    /// A tap on slot `index` (0 to 4) of the page shown: selects the item there,
    /// or, when it is the selected one, calls OnOpenItem with its index. An
    /// empty slot changes nothing. Nothing while player input is off.
    void SelectItem(int index);
    /// Turns to the next page, at most to page (item count / 5). Nothing while player input is off.
    void NextPage();
    /// Turns to the previous page, at least to page 0. Nothing while player input is off.
    void PrevPage();

    /// Draws the arrows and the icons of the page shown.
    void UpdateItemPage();
    /// Colours every frame: selectedColor for the selected item's slot, defaultColor for the rest.
    void UpdateSelectedFrames();

    /// Reports a bar with fewer than five slots (a scene-data error), then draws the empty bar.
    void Awake() override;

    static void Describe(TypeBuilder<ItemsView>& t);

private:
    /// UpdateItemPage, then UpdateSelectedFrames.
    void Redraw();
    /// The number of items as an int.
    int ItemCount() const { return static_cast<int>(Items.size()); }
};

}  // namespace kagi
