#pragma once
// How a world builds its scenes, given to it by whoever runs it (the
// Engine): a scene built at once, or prepared in steps for a background
// load and then activated.

#include <string>

namespace kagi {

class World;

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    /// Builds scene `name`'s objects into `world` (the old scene is gone);
    /// false when it cannot be loaded.
    virtual bool Build(World& world, const std::string& name) = 0;
    /// One step of preparing scene `name` for a background load (step 0
    /// first, one a frame); returns the fraction done, 0 to 1. By default
    /// there is nothing to prepare.
    virtual float Prepare(World& world, const std::string& name, int step) {
        (void)world;
        (void)name;
        (void)step;
        return 1.0f;
    }
    /// Called once a frame while that load, prepared, waits for its
    /// activation to be allowed.
    virtual void Waiting(World& world, const std::string& name) {
        (void)world;
        (void)name;
    }
};

}  // namespace kagi
