#pragma once
// State of one scene (or template) build while fields are set from scene
// data: where errors are reported (file, object path, field) and the
// references that resolve once every object of the build exists.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kagi {

class GameObject;
class World;

class BindContext {
    /// Hashes paths given as strings or string views alike.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };

public:
    std::string file;        ///< scene or template asset being built
    std::string objectPath;  ///< object whose field is being set
    std::string field;       ///< field being set
    World* world = nullptr;
    GameObject* root = nullptr;  ///< template root; null while building a scene

    /// Logs an error naming file, object path and field.
    void Error(std::string_view message) const;
    /// While it lives, the context reports as `objectPath` and `field` (deferred
    /// work reports where its field was set, without copying the context).
    class ReportingAt {
    public:
        ReportingAt(BindContext& context, std::string objectPath, std::string field)
            : context_(context),
              objectPath_(std::exchange(context.objectPath, std::move(objectPath))),
              field_(std::exchange(context.field, std::move(field))) {}
        ~ReportingAt() {
            context_.objectPath = std::move(objectPath_);
            context_.field = std::move(field_);
        }
        ReportingAt(const ReportingAt&) = delete;
        ReportingAt& operator=(const ReportingAt&) = delete;

    private:
        BindContext& context_;
        std::string objectPath_;  ///< the context's own, put back at the end
        std::string field_;
    };
    /// Queues work that runs after every object of the build exists.
    void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
    /// Runs the queued work (the builder calls this once).
    void RunDeferred();
    /// Resolves an object path of this build: relative to the template root
    /// ("." is the root itself), or from a scene root ("Canvas/Panel").
    /// A leading "/" searches the whole world. Null when nothing matches.
    GameObject* ResolvePath(std::string_view path) const;
    /// Records a built object under its path (the builder calls this); the
    /// first object recorded under a path is the one it resolves to.
    void AddBuilt(std::string path, GameObject* object) { built_.emplace(std::move(path), object); }

private:
    std::vector<std::function<void()>> deferred_;
    /// Built objects by path: a scene's references resolve in one look-up each.
    std::unordered_map<std::string, GameObject*, PathHash, std::equal_to<>> built_;
};

}  // namespace kagi
