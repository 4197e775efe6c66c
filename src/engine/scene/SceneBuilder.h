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
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace kagi {

class Component;
class GameObject;
class World;

/// A scene built a slice at a time, detached from the world, so that a
/// background load spreads the building over frames and the frame that
/// activates the scene only adds it: references resolve and objects wake in
/// Activate, as in SceneBuilder::BuildScene (which is Start, then Activate).
class SceneBuild {
public:
    /// Starts building scene `name` ("Scenes/<name>.json"); null (error
    /// logged) when the file is missing or malformed. Builds nothing yet.
    static std::unique_ptr<SceneBuild> Start(World& world, const std::string& name);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    /// Builds up to `objects` more object entries (a template an entry names
    /// is built with it); true once nothing is left to build.
    bool Step(int objects);
    /// Object entries in the scene file, and how many were taken so far.
    int Total() const { return total_; }
    int Built() const { return built_; }
    /// Builds whatever is left, adds the roots to the world, resolves
    /// references and wakes the objects; call once, between frames. False
    /// (error logged, nothing added) when the build was given up.
    bool Activate();

private:
    SceneBuild();
    struct Walk;
    struct State;
    std::unique_ptr<State> state_;
    int total_ = 0;
    int built_ = 0;
};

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
    /// Inactive::Exclude leaves out objects marked inactive in the data, with
    /// everything under them (what the scene does not show at its start).
    static std::vector<std::function<void()>> PreloadJobs(const nlohmann::json& scene,
                                                          Inactive inactive = Inactive::Include);
};

}  // namespace kagi
