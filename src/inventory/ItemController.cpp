/*
 * Changes to the held items go to the table first, then to the saved progress, the bar and last
 * the close-up, so a missing bar or close-up does not stop the record. Init fills the bar from the
 * table and hooks its open request to OpenItem. Item uses travel the other way: a tap on the
 * close-up reaches lambdas stored in its listener list, which compare the id shown with the item
 * wanted and, for the two kinds of use, with the bar's selection.
 */
#include "inventory/ItemController.h"

#include <utility>

#include <optional>

#include "data/CsvText.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/storage/Storage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "inventory/ResourcesLoader.h"
#include "screen/GameController.h"

namespace kagi {

// Points into the bar's own list, so the pointer holds only until that list changes; copy the Id
// before calling anything that may add or delete items. Without a bar nothing counts as selected.
const Item* ItemController::SelectedItem() const {
    const kagi::ItemsView* bar = ItemsView.Get();
    return bar ? bar->SelectedItem() : nullptr;
}

bool ItemController::IsSelected(const std::string& itemId) const {
    const Item* selected = SelectedItem();
    return selected != nullptr && selected->Id == itemId;
}

bool ItemController::IsSelectItem(const std::string& itemId) const { return IsSelected(itemId); }

void ItemController::OpenItem(int /*itemIndex*/) {
    const Item* selected = SelectedItem();
    if (selected == nullptr) return;
    // Copy: opening may run code that changes the bar.
    const std::string id = selected->Id;
    if (kagi::ItemView* view = OpeningView()) view->Open(id);
}

void ItemController::GetItem(const Item& item, bool openItem) {
    // The check comes before the first change, so a refused item reaches neither table, bar nor
    // close-up.
    if (!ResourcesLoader::IsPlainItemId(item.Id)) {
        ResourcesLoader::LogRefusedId(item.Id, "the item is not given");
        return;
    }
    if (CsvText::HasSeparator(item.Name)) {
        Log::Warning("ItemController: the name of item " + item.Id +
                     " holds a comma or line break, which the item table cannot keep; they are saved as spaces");
    }
    ItemCsv& table = ItemCsv::GetCsv();
    table.Add(item);
    ProgressSave::Save();
    // The bar must hold the item before ShowArrival runs, since SelectHeld looks it up there and a
    // miss would leave the close-up as it was.
    if (kagi::ItemsView* bar = ItemsView.Get()) bar->AddItem(item);
    if (openItem) ShowArrival(item.Id);
}

bool ItemController::SelectHeld(const std::string& itemId) {
    kagi::ItemsView* bar = ItemsView.Get();
    // A missing bar counts as success, so ShowArrival still opens the close-up in a scene without
    // one.
    return bar == nullptr || bar->SelectLast(itemId);
}

void ItemController::ShowArrival(const std::string& itemId) {
    if (!SelectHeld(itemId)) return;
    if (kagi::ItemView* view = OpeningView())
        view->Open(itemId, AnnounceArrival ? ItemOpening::Arrival : ItemOpening::Look);
}

void ItemController::DeleteItem(const Item& item) { DeleteItem(item.Id); }

void ItemController::DeleteItem(const std::string& itemId, ItemSave save) {
    if (save == ItemSave::Now) {
        RemoveUsedItem(itemId);
        return;
    }
    if (kagi::ItemsView* bar = ItemsView.Get()) bar->ClearSelection();
}

void ItemController::RemoveUsedItem(const std::string& itemId) {
    ItemCsv::GetCsv().DeleteById(itemId);
    ProgressSave::Save();
    if (kagi::ItemsView* bar = ItemsView.Get()) bar->DeleteItem(itemId);
    // The close-up lets go of it in the same frame as the bar.
    if (kagi::ItemView* view = OpeningView()) view->ForgetItem(itemId);
}

void ItemController::PrepareItem(const std::string& itemId, ItemAhead ahead) {
    if (kagi::ItemView* view = OpeningView()) view->PrepareItem(itemId, ahead);
}

void ItemController::AddListenerTapItem(std::string targetItemId, Action onClick) {
    AddTapHandler(
        [targetItemId = std::move(targetItemId), onClick = std::move(onClick)](const std::string& shown) {
            if (shown == targetItemId && onClick) onClick();
        },
        "tap");
}

// The listener may outlive this controller, so it holds a Handle and gives up when that yields
// null. With selectItemId "key" and targetItemId "box", a tap on the box's close-up runs onDone
// only while "key" is selected in the bar.
void ItemController::AddListenerUseItemOneWay(std::string selectItemId, std::string targetItemId, Action onDone) {
    Handle<ItemController> self(this);
    AddTapHandler(
        [self, selectItemId = std::move(selectItemId), targetItemId = std::move(targetItemId),
         onDone = std::move(onDone)](const std::string& shown) {
            const ItemController* controller = self.Get();
            if (controller == nullptr || shown != targetItemId) return;
            if (controller->IsSelectItem(selectItemId) && onDone) onDone();
        },
        "one-way use");
}

void ItemController::AddListenerUseItemTwoWay(std::string itemId_1, std::string itemId_2, Action onDone) {
    Handle<ItemController> self(this);
    AddTapHandler(
        [self, itemId_1 = std::move(itemId_1), itemId_2 = std::move(itemId_2),
         onDone = std::move(onDone)](const std::string& shown) {
            const ItemController* controller = self.Get();
            if (controller == nullptr) return;
            // With ids "a" and "b", a shown and b selected matches, and so does b shown and a
            // selected; a shown while a itself is selected does not.
            const bool match = (shown == itemId_1 && controller->IsSelectItem(itemId_2)) ||
                               (shown == itemId_2 && controller->IsSelectItem(itemId_1));
            if (match && onDone) onDone();
        },
        "two-way use");
}

std::vector<std::string> ItemController::UnknownItems(const std::vector<Item>& items) {
    std::vector<std::string> unknown;
    for (const Item& item : items) {
        if (!ResourcesLoader::HasItem(item.Id)) unknown.push_back(item.Id);
    }
    return unknown;
}

// The ids are collected first, so a table without unknown items is neither copied nor saved again.
// The copy must come before the erase and the save, which would otherwise replace the file it is
// taken from.
void ItemController::KeepUnknownItemsAside() {
    ItemCsv& table = ItemCsv::GetCsv();
    const std::vector<std::string> unknown = UnknownItems(table.All());
    if (unknown.empty()) return;
    const std::optional<std::string> kept = Storage::KeepCopy(table.FileName, EventCsv::OLD_VERSION);
    std::string list;
    for (const std::string& id : unknown) list += (list.empty() ? "" : ", ") + JsonText::Cut(id);
    Log::Warning("ItemController: the saved item table holds items the stage does not have (" + list +
                 "); they are dropped" + (kept ? "; the old file is kept as " + *kept : std::string()));
    std::erase_if(table.All(), [](const Item& item) { return !ResourcesLoader::HasItem(item.Id); });
    ProgressSave::Save();
}

// Unknown items go first so that the bar does not receive them. Without a bar the rest is skipped,
// yet GetItem can still record items in the table.
void ItemController::Init() {
    KeepUnknownItemsAside();
    kagi::ItemsView* bar = ItemsView.Get();
    if (bar == nullptr) {
        Log::Error("ItemController: " + gameObject().Path() + ": ItemsView is not set; no item bar");
        return;
    }
    bar->SetItems(ItemCsv::GetCsv().All());
    Handle<ItemController> self(this);
    bar->OnOpenItem = [self](int index) {
        if (ItemController* controller = self.Get()) controller->OpenItem(index);
    };
}

void ItemController::Awake() {
    // A losing duplicate's object is gone: wiring the bar to it would leave
    // the bar's open request dead, so only the recorded controller runs Init.
    if (!ClaimInstance(this)) return;
    Init();
}

void ItemController::OnDestroy() { ReleaseInstance(this); }

void ItemController::AddTapHandler(std::function<void(const std::string&)> handler, const char* kind) {
    // Listeners go on this controller's own ItemView, while OpeningView prefers the game
    // controller's. Both must be the same close-up, or taps on an opened item find no listeners.
    kagi::ItemView* view = ItemView.Get();
    if (view == nullptr) {
        Log::Error("ItemController: " + gameObject().Path() + ": ItemView is not set; the " + kind +
                   " listener is not registered");
        return;
    }
    view->onTapItem.push_back(std::move(handler));
}

kagi::ItemView* ItemController::OpeningView() const {
    if (const GameController* screen = GameController::Instance()) {
        // The game controller may refer to another kind of view or to none; the cast then gives
        // null and the fallback below is used. That may be null too, so callers test the result.
        if (auto* view = dynamic_cast<kagi::ItemView*>(screen->ItemView.Get())) return view;
    }
    Log::Warning("ItemController: " + gameObject().Path() +
                 ": the game controller references no item close-up; opening on ItemView");
    return ItemView.Get();
}

void ItemController::Describe(TypeBuilder<ItemController>& t) {
    t.Field("ItemsView", &ItemController::ItemsView)
        .Field("ItemView", &ItemController::ItemView)
        .Field("AnnounceArrival", &ItemController::AnnounceArrival)
        .Property("SelectedItem",
                  [](ItemController& c) {
                      const Item* item = c.SelectedItem();
                      return item ? item->Id : std::string();
                  })
        .Method("OpenItem", &ItemController::OpenItem);
}

}  // namespace kagi
