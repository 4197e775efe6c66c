/*
 * Shows one item at a time as a clone of its template and reports taps on it. Open takes the
 * interface lock, makes the clone, records the id and fills the labels; Close undoes all of that.
 * ForgetItem is the step between: it empties the close-up but leaves object and lock as they are,
 * so the next Open swaps an item in. instantiateObj, lookItemId and disabledViewsKey carry the
 * state between calls.
 */
#include "inventory/ItemView.h"

#include "app/GameManager.h"
#include "core/Listeners.h"
#include "data/ItemCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PicturePrefetch.h"
#include "engine/ui/Texture.h"
#include "inventory/ItemInfo.h"
#include "inventory/ResourcesLoader.h"
#include "screen/GameController.h"

namespace kagi {

void ItemView::Open(const std::string& itemId, ItemOpening opening) {
    if (!IsEnable()) return;
    // A key left from an earlier Open means the lock is already held; taking another would
    // overwrite the first key and with it the means to release that lock.
    if (disabledViewsKey.empty()) {
        if (GameController* controller = GameController::Instance()) {
            disabledViewsKey = controller->AddDisableInterfaceViews(disabledViewsWhenOpen);
        }
    }
    if (!gameObject().ActiveSelf()) {
        gameObject().SetActive(true);
    } else if (itemId == lookItemId) {
        return;
    } else {
        DestroyItem();
    }
    // Order matters here: ShowItem does nothing while a clone exists, DestroyItem clears
    // lookItemId, and ShowLabels reads the description from the new clone.
    ShowItem(itemId);
    lookItemId = itemId;
    ShowLabels(itemId, opening);
}

void ItemView::ShowLabels(const std::string& itemId, ItemOpening opening) {
    if (Text* label = NameText.Get()) {
        const Item* row = itemId.empty() ? nullptr : ItemCsv::GetCsv().GetById(itemId);
        const std::string name = row ? row->Name : std::string();
        // With the name "Key", Arrival gives "Key" followed by ARRIVAL_SUFFIX and Look gives
        // "Key"; an empty name gets no suffix, so the suffix does not stand alone.
        label->text = opening == ItemOpening::Arrival && !name.empty() ? name + ARRIVAL_SUFFIX : name;
    }
    if (Text* label = DescriptionText.Get()) {
        const GameObject* clone = instantiateObj.Get();
        const ItemInfo* info = clone ? clone->GetComponent<ItemInfo>() : nullptr;
        label->text = info ? info->Description : std::string();
    }
}

void ItemView::Close() {
    if (!GameManager::PlayerInputOn()) return;
    gameObject().SetActive(false);
    if (GameController* controller = GameController::Instance()) {
        controller->RemoveDisableInterfaceViews(disabledViewsKey);
    }
    disabledViewsKey.clear();
    DestroyItem();
    // Must follow DestroyItem: while the clone is still referenced, its description would be
    // written again.
    ShowLabels("", ItemOpening::Look);
}

void ItemView::TapItem() {
    if (!GameManager::PlayerInputOn()) return;
    // A copy: a listener may change what is shown while the list runs.
    const std::string shown = lookItemId;
    RunListeners(onTapItem, shown);
}

void ItemView::ShowItem(const std::string& itemId) {
    if (instantiateObj) return;
    std::shared_ptr<Prefab> prefab = ResourcesLoader::LoadItemPrefabs(itemId);
    if (!prefab) return;
    RectTransform* container = Container.Get();
    if (container == nullptr) {
        Log::Error("ItemView: " + gameObject().Path() + ": Container is not set; " + itemId + " is not shown");
        return;
    }
    instantiateObj = prefab->Instantiate(world(), &container->gameObject());
}

void ItemView::DestroyItem() {
    if (GameObject* clone = instantiateObj.Get()) world().Destroy(clone);
    // Cleared at once so that ShowItem can make the next clone within the same call of Open.
    instantiateObj = nullptr;
    // Also without a clone (an item without a template): closed means no id shown.
    lookItemId.clear();
}

void ItemView::ForgetItem(const std::string& itemId) {
    // The empty test matters: with nothing shown, lookItemId is empty too and would match.
    if (itemId.empty() || itemId != lookItemId || !gameObject().ActiveSelf()) return;
    DestroyItem();
    ShowLabels("", ItemOpening::Look);
}

void ItemView::PrepareItem(const std::string& itemId, ItemAhead ahead) {
    PicturePrefetch* prefetch = PicturePrefetch::Current();
    if (prefetch == nullptr) return;
    std::vector<std::shared_ptr<Texture>> pictures = PicturePrefetch::PicturesUnder(gameObject());
    std::shared_ptr<Prefab> prefab = ResourcesLoader::LoadItemPrefabs(itemId);
    if (RectTransform* container = Container.Get(); prefab && container) {
        const auto named = PicturePrefetch::PicturesOf(*prefab, container->Size());
        pictures.insert(pictures.end(), named.begin(), named.end());
    }
    // Both sets of pictures go in one request, so the whole close-up follows the same timing.
    prefetch->Pictures(pictures, ahead == ItemAhead::Make ? PicturePrefetch::When::Made : PicturePrefetch::When::Later);
}

void ItemView::Describe(TypeBuilder<ItemView>& t) {
    t.Inherits<InterfaceView>()
        .Field("Container", &ItemView::Container)
        .Field("disabledViewsWhenOpen", &ItemView::disabledViewsWhenOpen)
        .Field("lookItemId", &ItemView::lookItemId)
        .Field("disabledViewsKey", &ItemView::disabledViewsKey)
        .Field("instantiateObj", &ItemView::instantiateObj)
        .Field("NameText", &ItemView::NameText)
        .Field("DescriptionText", &ItemView::DescriptionText)
        .Method("Close", &ItemView::Close)
        .Method("TapItem", &ItemView::TapItem);
}

}  // namespace kagi
