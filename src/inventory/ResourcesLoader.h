#pragma once
// Loads each item's close-up template and bar icon from the resource folder
// by item id, and keeps them for the rest of the run:
//
//   close-up template  "Prefabs/Items/<id>"        (a template object)
//   bar icon           "Sprites/Items/<id>_icon"   (a sprite)
//
// Both caches are keyed by the bare id and also keep misses, so each resource
// is looked up at most once per run and a missing one is reported once: the
// engine's loaders log the missing path (an error for a template, a warning
// for an icon).
//
// Item ids become resource paths, so only plain names are used: letters,
// digits, '_' and '-'. Any other id (empty, with a slash, a dot, a space,
// a comma...) is refused with an error and cached as a miss; it never
// reaches the resource folder.
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Prefab.h"
#include "engine/ui/Sprite.h"

namespace kagi {

class ResourcesLoader {
public:
    static constexpr const char* PREFABS_ITEM_PATH = "Prefabs/Items";  ///< folder of the close-up templates
    static constexpr const char* SPRITE_ITEM_PATH = "Sprites/Items";   ///< folder of the bar icons
    static constexpr const char* ICON_SUFFIX = "_icon";                ///< appended to the id for the icon

    /// The single instance, created on first use.
    static ResourcesLoader& Instance();

    /// The close-up template of `itemId`, or null when it is missing or the id is refused.
    static std::shared_ptr<Prefab> LoadItemPrefabs(const std::string& itemId);
    /// The bar icon of `itemId`, or null when it is missing or the id is refused.
    static std::shared_ptr<Sprite> LoadItemIcon(const std::string& itemId);

    /// True when `itemId` is a plain name: not empty, only ASCII letters, digits, '_' and '-'.
    static bool IsPlainItemId(std::string_view itemId);
    /// True when the stage has the item `itemId`: a plain id whose close-up template exists.
    static bool HasItem(std::string_view itemId);
    /// Logs the error for a refused id; `what` says what was not done with it.
    static void LogRefusedId(std::string_view itemId, std::string_view what);

    /// "Prefabs/Items/<id>".
    static std::string PrefabPath(std::string_view itemId);
    /// "Sprites/Items/<id>_icon".
    static std::string IconPath(std::string_view itemId);

    /// Forgets every cached template and icon (tests switching resource folders).
    static void Reset();

private:
    ResourcesLoader() = default;

    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> itemSpriteCache;   ///< icons by item id
    std::map<std::string, std::shared_ptr<Prefab>, std::less<>> itemPrefabsCache;  ///< templates by item id
};

}  // namespace kagi
