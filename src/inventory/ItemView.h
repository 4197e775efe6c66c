#pragma once
// The item close-up: an opened item shown large, as a clone of the item's
// own template (ResourcesLoader) parented into Container. The component sits
// on the close-up's own object, which is shown only while the close-up is
// open. Taps on the close-up's tap area are reported to the onTapItem
// listeners with the id of the item shown; the item controller registers the
// item uses there.
//
// States:
//   closed  object inactive, no clone, lookItemId empty, no lock held
//           (how the scene data has it)
//   open    object active, one clone of lookItemId under Container, one
//           interface lock (disabledViewsWhenOpen) held under disabledViewsKey
// Open goes from closed to open, or swaps the item in place while open (the
// same lock stays held); Close goes back to closed. An item without a
// template opens an empty close-up (the missing path is logged once, by the
// loader).
//
// Labels (optional scene data): NameText shows the item's name (the Name of
// its row in the item table), or, for an item just given with the arrival
// line on, "<name>を手に入れた。"; DescriptionText shows the Description of
// the template's ItemInfo. Both are emptied when the close-up closes.
//
// Input: Open does nothing while IsEnable is off (the interface locks write
// it); Close and TapItem do nothing while the game manager's player input is
// off. The close-up plays no sound.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screen/InterfaceView.h"
#include "screen/InterfaceViews.h"

namespace kagi {

/// How far ItemView::PrepareItem goes.
enum class ItemAhead {
    Decode,  ///< packed copies decoded behind what is queued (the item may be given some time later)
    Make,    ///< decoded first and made into textures (the item is about to be given)
};

/// Why the close-up opens: the player looks at an item, or it has just been given.
enum class ItemOpening { Look, Arrival };

class ItemView : public InterfaceView {
public:
    /// Suffix of the arrival line after the item's name.
    static constexpr const char* ARRIVAL_SUFFIX = "を手に入れた。";

    /// Listeners called, in the order added, with the id of the item shown on every tap of the close-up.
    std::vector<std::function<void(const std::string&)>> onTapItem;
    Handle<RectTransform> Container;  ///< parent of the clone (scene data)
    ObjectHandle instantiateObj;      ///< the clone shown now; empty when none
    std::string lookItemId;           ///< id of the item shown; empty when none
    std::string disabledViewsKey;     ///< key of the lock held while open; empty when none
    /// The interface views locked while the close-up is open; Event on creation.
    InterfaceViewsMask disabledViewsWhenOpen{InterfaceViews::Event};
    Handle<Text> NameText;         ///< the item's name (optional scene data)
    Handle<Text> DescriptionText;  ///< the template's one-line description (optional scene data)

    /// Shows `itemId`: opens the close-up (object shown, lock taken, clone made)
    /// or, when open on another item, swaps the clone. The item already shown
    /// changes nothing. Nothing at all while IsEnable is off. `opening`
    /// Arrival puts the arrival line in NameText.
    void Open(const std::string& itemId, ItemOpening opening = ItemOpening::Look);
    /// Hides the close-up, releases its lock and destroys the clone. Nothing while player input is off.
    void Close();
    /// Calls every onTapItem listener with lookItemId (empty when nothing is
    /// shown). Nothing while player input is off.
    void TapItem();
    /// Clones the template of `itemId` into Container unless a clone exists.
    void ShowItem(const std::string& itemId);
    /// Destroys the clone, if any, and forgets the id shown (also when no clone was made).
    void DestroyItem();
    /// When `itemId` is the item shown (it has left the bar, used up): the
    /// clone is destroyed and the labels emptied, and the close-up stays open
    /// for what comes next (the item the use gives opens in it). Nothing for
    /// another item or with the close-up hidden.
    void ForgetItem(const std::string& itemId);
    /// Decodes ahead, on a worker, the pictures the close-up of `itemId`
    /// shows (its template's, taken to fill Container, and the close-up's
    /// own), each for the size it is drawn at; with ItemAhead::Make also
    /// makes their textures in the frames before it opens, so that opening
    /// it only draws. Nothing headless; a missing template or a refused id
    /// prepares only the close-up's own pictures.
    void PrepareItem(const std::string& itemId, ItemAhead ahead);

    static void Describe(TypeBuilder<ItemView>& t);

private:
    /// Fills NameText and DescriptionText for `itemId` (empties them for "").
    void ShowLabels(const std::string& itemId, ItemOpening opening);
};

}  // namespace kagi
