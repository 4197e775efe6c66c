#pragma once
// Builds objects from scene data: whole scenes ("Scenes/<name>") and clones
// of template objects ("Prefabs/..."). Both share one format:
//
//   { "objects": [ {
//       "name": "Canvas", "tag": "", "layer": 5, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//       "template": "Prefabs/Button",          // optional: clone this template here
//       "components": [ { "type": "Image", "enabled": true, "color": "#ffffff" } ],
//       "children": [ ... ] } ] }
//
// A template file holds one object (the "objects" list with one entry, or the
// object itself). References are object paths: in a scene from a scene root
// ("Canvas/Panel/Button"), in a template from the template root ("." is the
// root); "Path:Type" picks a component type. They resolve after every object
// of the build exists, before any Awake runs. Faults (unknown type, field or
// reference, wrong value kind, a number out of range) are logged naming file,
// object path and field, with the value cut short; that object or field is
// skipped and the rest loads. No exception leaves a build.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kagi {

class Component;
class GameObject;
class World;

class SceneBuilder {
public:
    /// Most objects one build makes, counting every template it clones; past
    /// it the build stops with an error and nothing of it enters the world.
    /// Far above any stage (a few hundred objects): it stops templates that
    /// clone each other in a fan.
    static constexpr std::size_t MAX_OBJECTS = 100000;

    /// Replaces nothing: adds the objects of scene `name` ("Scenes/<name>.json")
    /// to the world and wakes them. False when the scene file is missing or malformed.
    static bool BuildScene(World& world, const std::string& name);
    /// Clones the template at resource path `path` under `parent` (null: as a
    /// root) and wakes it. Null when the template is missing.
    static GameObject* Instantiate(World& world, std::string_view path, GameObject* parent = nullptr);
    /// Clones a template given as JSON; `source` names it in error messages.
    static GameObject* Instantiate(World& world, const nlohmann::json& data, std::string_view source,
                                   GameObject* parent = nullptr);
    /// Sets one field of a live component from JSON (the driver's `set`); false on error.
    static bool SetField(Component& component, std::string_view field, const nlohmann::json& value,
                         std::string_view source);
    /// One job per asset that the scene's fields name; running a job loads
    /// (and caches) that asset. A background load runs them over several frames.
    static std::vector<std::function<void()>> PreloadJobs(const nlohmann::json& scene);
};

}  // namespace kagi
