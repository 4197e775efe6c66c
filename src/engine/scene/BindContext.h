#pragma once
// State of one scene (or template) build while fields are set from scene
// data: where errors are reported (file, object path, field) and the
// references that resolve once every object of the build exists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kagi {

class GameObject;
class World;

class BindContext {
public:
    std::string file;        ///< scene or template asset being built
    std::string objectPath;  ///< object whose field is being set
    std::string field;       ///< field being set
    World* world = nullptr;
    GameObject* root = nullptr;  ///< template root; null while building a scene

    /// Logs an error naming file, object path and field.
    void Error(std::string_view message) const;
    /// Queues work that runs after every object of the build exists.
    void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
    /// Runs the queued work (the builder calls this once).
    void RunDeferred();
    /// Resolves an object path of this build: relative to the template root
    /// ("." is the root itself), or from a scene root ("Canvas/Panel").
    /// A leading "/" searches the whole world. Null when nothing matches.
    GameObject* ResolvePath(std::string_view path) const;
    /// Records a built object under its path (the builder calls this).
    void AddBuilt(std::string path, GameObject* object) { built_.push_back({std::move(path), object}); }

private:
    struct Built {
        std::string path;
        GameObject* object;
    };
    std::vector<std::function<void()>> deferred_;
    std::vector<Built> built_;
};

}  // namespace kagi
