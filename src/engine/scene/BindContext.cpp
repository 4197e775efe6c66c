/*
 * Reports binding errors with their place in the scene data, runs postponed reference work, and
 * turns paths into objects. Lookups go from the build's own objects out to the world.
 */
#include "engine/scene/BindContext.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace kagi {

void BindContext::Error(std::string_view message) const {
    std::string line = file;
    line += ": ";
    line += objectPath.empty() ? std::string("(root)") : objectPath;
    if (!field.empty()) {
        line += ": ";
        line += field;
    }
    line += ": ";
    line += message;
    Log::Error(line);
}

void BindContext::RunDeferred() {
    // Deferred work may queue more (nested references); run until drained.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call, because work that calls Defer can reallocate the vector and
        // would destroy the function while it runs.
        auto work = std::move(deferred_[i]);
        work();
    }
    deferred_.clear();
}

GameObject* BindContext::ResolvePath(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') return world ? world->FindPath(path.substr(1)) : nullptr;
    if (root && (path == "." || path == root->name)) return root;
    // The path as written is tried first; below the root, "./Panel/Icon" is then searched as
    // "Panel/Icon".
    if (auto it = built_.find(path); it != built_.end()) return it->second;
    if (root) {
        std::string_view relative = path;
        if (relative.starts_with("./")) relative.remove_prefix(2);
        if (GameObject* found = root->Find(relative)) return found;
    }
    return world ? world->FindPath(path) : nullptr;
}

}  // namespace kagi
