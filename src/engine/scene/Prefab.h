#pragma once
// A template object asset ("Prefabs/..."): scene data for one object tree,
// loaded once and cloned any number of times. Scene data names it by
// resource path; clone with Prefab::Instantiate.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kagi {

class GameObject;
class World;

class Prefab {
public:
    /// The template at `path` (cached); null, with an error logged, when missing or malformed.
    static std::shared_ptr<Prefab> Load(std::string_view path);

    /// Resource path it was loaded from.
    const std::string& Path() const { return path_; }
    /// Its scene data.
    const nlohmann::json& Data() const { return data_; }
    /// Clones it under `parent` (null: as a root) and wakes the clone.
    GameObject* Instantiate(World& world, GameObject* parent = nullptr) const;

    Prefab(std::string path, nlohmann::json data) : path_(std::move(path)), data_(std::move(data)) {}

private:
    std::string path_;
    nlohmann::json data_;  ///< own copy: the resource cache may be cleared
};

}  // namespace kagi
