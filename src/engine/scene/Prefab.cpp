#include "engine/scene/Prefab.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"

namespace kagi {

std::shared_ptr<Prefab> Prefab::Load(std::string_view path) {
    const nlohmann::json* spec = Resources::LoadJson(path);
    if (!spec) return nullptr;
    return std::make_shared<Prefab>(std::string(path), *spec);
}

GameObject* Prefab::Instantiate(World& world, GameObject* parent) const {
    return SceneBuilder::Instantiate(world, spec_, path_ + ".json", parent);
}

}  // namespace kagi
