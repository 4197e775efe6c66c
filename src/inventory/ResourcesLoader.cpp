/*
 * Serves item templates and icons by id through one shared routine: each loader passes its own map
 * and a load callback to Cached, which looks in the map, then tests the id, then loads. The maps
 * belong to the single instance, so callers share the results until Reset. HasItem bypasses the
 * maps and asks Resources.
 */
#include "inventory/ResourcesLoader.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace kagi {
namespace {

/// The cached value of `itemId`, loading it with `load(path)` on the first request.
template <class T, class Load>
std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, const std::string& itemId,
                          std::string_view what, Load load) {
    // Tests for the entry, not its pointer: a stored null is a hit, so a failed id is not retried.
    if (auto it = cache.find(itemId); it != cache.end()) return it->second;
    std::shared_ptr<T> value;
    if (ResourcesLoader::IsPlainItemId(itemId)) {
        value = load();
    } else {
        ResourcesLoader::LogRefusedId(itemId, what);
    }
    cache.emplace(itemId, value);
    return value;
}

}  // namespace

ResourcesLoader& ResourcesLoader::Instance() {
    static ResourcesLoader instance;
    return instance;
}

bool ResourcesLoader::HasItem(std::string_view itemId) {
    return IsPlainItemId(itemId) && Resources::HasJson(PrefabPath(itemId));
}

std::shared_ptr<Prefab> ResourcesLoader::LoadItemPrefabs(const std::string& itemId) {
    // The path is built only on a miss with an accepted id.
    return Cached(Instance().itemPrefabsCache, itemId, "no close-up template loaded",
                  [&] { return Prefab::Load(PrefabPath(itemId)); });
}

std::shared_ptr<Sprite> ResourcesLoader::LoadItemIcon(const std::string& itemId) {
    return Cached(Instance().itemSpriteCache, itemId, "no icon loaded", [&] { return Sprite::Load(IconPath(itemId)); });
}

bool ResourcesLoader::IsPlainItemId(std::string_view itemId) {
    // all_of is true for an empty range, so the empty id needs its own test.
    if (itemId.empty()) return false;
    return std::all_of(itemId.begin(), itemId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void ResourcesLoader::LogRefusedId(std::string_view itemId, std::string_view what) {
    Log::Error("ResourcesLoader: item id \"" + std::string(itemId) +
               "\" is not a plain name (letters, digits, _ and -); " + std::string(what));
}

std::string ResourcesLoader::PrefabPath(std::string_view itemId) {
    return std::string(PREFABS_ITEM_PATH) + "/" + std::string(itemId);
}

std::string ResourcesLoader::IconPath(std::string_view itemId) {
    return std::string(SPRITE_ITEM_PATH) + "/" + std::string(itemId) + ICON_SUFFIX;
}

// Pointers already handed out stay valid; later requests load again, and refused ids are logged
// again.
void ResourcesLoader::Reset() {
    Instance().itemSpriteCache.clear();
    Instance().itemPrefabsCache.clear();
}

}  // namespace kagi
