/*
 * Spreads the parsing of a stage's item templates over the waiting frames, carrying the id list
 * and the position in it from call to call.
 */
#include "scenes/ItemTemplatesAhead.h"

#include "inventory/ResourcesLoader.h"
#include "scenes/StageAssets.h"
#include "scenes/StageBuilder.h"
#include "scenes/TitleScene.h"

namespace kagi {

void ItemTemplatesAhead::OnSceneWaiting(Engine&, const std::string& sceneName) {
    if (sceneName != TitleScene::MAIN_SCENE) return;
    if (!listed_) {
        listed_ = true;
        if (const auto stage = StageAssets::Current()) ids_ = stage->ItemIds();
    }
    // With 10 ids the waiting frames take 4, 4 and 2; ids without an item count too.
    for (std::size_t i = 0; i < TEMPLATES_PER_FRAME && next_ < ids_.size(); ++i) {
        const std::string& id = ids_[next_++];
        if (ResourcesLoader::HasItem(id)) ResourcesLoader::LoadItemPrefabs(id);
    }
}

void ItemTemplatesAhead::OnSceneLoaded(Engine&) {
    ids_.clear();
    next_ = 0;
    listed_ = false;
}

}  // namespace kagi
