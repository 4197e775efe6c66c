#pragma once
// The inventory's logic, and the one object through which the rest of the
// game hands out items, takes them away, asks which item is selected and
// learns that an item was used. It keeps the item table and the item bar in
// step, saving the table on every change, and it turns taps on the item
// close-up into the three kinds of item use:
//
//   tap       the close-up of targetItemId is tapped, whatever is selected
//   one way   the close-up of targetItemId is tapped while selectItemId is
//             the item selected in the bar
//   two way   the close-up of either item is tapped while the other one is
//             selected
//
// The held items are the item table's records; the controller keeps no item
// state of its own. Ids are compared exactly (case-sensitive). Listeners are
// registered on the controller's ItemView and never removed; each one runs on
// every matching tap, in registration order (keeping a finished event from
// acting twice is the event's business). Items are opened on the close-up
// that the game controller references, which the scene data makes the same.
//
// An item whose id is not a plain name (see ResourcesLoader) is refused by
// GetItem with an error: such an id would end up in resource paths and in
// the saved table, whose fields cannot hold a comma or a line break. A saved
// item table may hold such ids, or items the stage no longer has (a save
// from another version of it): Init drops them with a warning, after the
// old file is kept as "Item.old.<n>" (KeepUnknownItemsAside).
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "core/Action.h"
#include "data/Item.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "inventory/ItemView.h"
#include "inventory/ItemsView.h"

namespace kagi {

/// When a deletion reaches the item table and the bar: at once (and saved),
/// or only when the event that used the item completes (RemoveUsedItem, saved
/// in one step with the event's row; see EventPoint). Until then the bar keeps
/// showing the item, so that a combination that gives a new item goes from the
/// items used to the item made without an empty bar in between.
enum class ItemSave { Now, Later };

class ItemController : public Component, public SingleInstance<ItemController> {
public:
    Handle<kagi::ItemsView> ItemsView;  ///< the item bar (scene data)
    Handle<kagi::ItemView> ItemView;    ///< the close-up the listeners are registered on (scene data)
    /// An item given with its close-up opened says so there ("<name>を手に入れた。",
    /// ItemOpening::Arrival); off on creation: the close-up shows the name alone. Scene data.
    bool AnnounceArrival = false;

    /// The item selected in the bar, or null.
    const Item* SelectedItem() const;
    /// True when an item is selected and its Id equals `itemId`.
    bool IsSelected(const std::string& itemId) const;
    /// The same test as IsSelected.
    bool IsSelectItem(const std::string& itemId) const;

    /// Opens the selected item in the close-up; nothing when none is selected.
    /// `itemIndex` (the bar's index of the tapped item) is not used.
    void OpenItem(int itemIndex);
    /// Appends `item` to the item table and saves the progress (ProgressSave), adds it to the bar, and
    /// with `openItem` selects it, turns the bar to its page and opens its
    /// close-up (with the arrival line when AnnounceArrival is on). No duplicate check; no sound. A non-plain id is refused (error logged).
    void GetItem(const Item& item, bool openItem);
    /// Selects held item `itemId` (its last entry in the bar) and turns the bar
    /// to its page; false, changing nothing, when the bar does not hold it.
    bool SelectHeld(const std::string& itemId);
    /// Opens the close-up of held item `itemId` as GetItem with `openItem`
    /// does: SelectHeld, then its close-up, with the arrival line when
    /// AnnounceArrival is on. Nothing when the bar does not hold it.
    void ShowArrival(const std::string& itemId);
    /// DeleteItem(item.Id).
    void DeleteItem(const Item& item);
    /// Removes the last record with `itemId` from the item table and saves the
    /// progress, then every entry with that id from the bar (which clears the
    /// selection). With ItemSave::Later only the selection is cleared now:
    /// table and bar keep the item until RemoveUsedItem. The close-up showing
    /// it lets go of it when the bar does (ItemView::ForgetItem).
    void DeleteItem(const std::string& itemId, ItemSave save = ItemSave::Now);
    /// After DeleteItem(itemId, ItemSave::Later): the last record with
    /// `itemId` leaves the item table, and the progress is saved; every entry
    /// with that id leaves the bar.
    void RemoveUsedItem(const std::string& itemId);
    /// An item may be given (an event that gives it waits: ItemAhead::Decode)
    /// or is about to be (the event is completing: ItemAhead::Make): its
    /// close-up's pictures are prepared ahead (ItemView::PrepareItem) so that
    /// the frame that opens it only draws.
    void PrepareItem(const std::string& itemId, ItemAhead ahead);

    /// Registers a tap listener: `onClick` runs when the close-up of `targetItemId` is tapped.
    void AddListenerTapItem(std::string targetItemId, Action onClick);
    /// Registers a one-way use: `onDone` runs when the close-up of
    /// `targetItemId` is tapped while `selectItemId` is selected.
    void AddListenerUseItemOneWay(std::string selectItemId, std::string targetItemId, Action onDone);
    /// Registers a two-way use: `onDone` runs when the close-up of either item
    /// is tapped while the other one is selected.
    void AddListenerUseItemTwoWay(std::string itemId_1, std::string itemId_2, Action onDone);

    /// Drops the items the stage does not have (ResourcesLoader::HasItem)
    /// from the item table and the bar, keeps the old file aside and saves;
    /// then gives the bar every record of the item table, in table order (no
    /// selection), and sets the bar's open request to OpenItem.
    void Init();

    /// The ids among `items` that the stage does not have, in order (what Init drops).
    static std::vector<std::string> UnknownItems(const std::vector<Item>& items);

    /// Records the instance and runs Init; a second live controller destroys its own object instead.
    void Awake() override;
    /// Forgets the instance.
    void OnDestroy() override;

    static void Describe(TypeBuilder<ItemController>& t);

private:
    /// Appends `handler` to the close-up's onTapItem (error logged when ItemView is not set).
    void AddTapHandler(std::function<void(const std::string&)> handler, const char* kind);
    /// The close-up items are opened on: the game controller's, else this controller's own.
    kagi::ItemView* OpeningView() const;
    /// Init's first step: unknown items leave the table, the old file kept aside.
    static void KeepUnknownItemsAside();
};

}  // namespace kagi
