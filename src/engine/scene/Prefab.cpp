/*
 * Builds a Prefab from cached JSON, or gives null when there is none, and passes the stored data
 * to SceneBuilder for each clone.
 */
#include "engine/scene/Prefab.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"

namespace kagi {

std::shared_ptr<Prefab> Prefab::Load(std::string_view path) {
    const nlohmann::json* data = Resources::LoadJson(path);
    if (!data) return nullptr;
    return std::make_shared<Prefab>(std::string(path), *data);
}

GameObject* Prefab::Instantiate(World& world, GameObject* parent) const {
    return SceneBuilder::Instantiate(world, data_, path_ + ".json", parent);
}

}  // namespace kagi
