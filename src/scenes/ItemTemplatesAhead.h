#pragma once
// Parses the stage's item close-up templates while the main scene's
// background load waits for its activation (the loading label covers the
// screen), a few a frame, so that the frame that starts the scene's event
// points finds them in the item loader's cache instead of parsing them.
// Main thread only, as the loader's cache.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace kagi {

class ItemTemplatesAhead : public EngineSystem {
public:
    static constexpr std::size_t TEMPLATES_PER_FRAME = 4;

    /// Loads up to TEMPLATES_PER_FRAME more of the stage's templates while
    /// the main scene waits; other scenes are left alone.
    void OnSceneWaiting(Engine& engine, const std::string& sceneName) override;
    /// Starts over at the next wait (the stage may have changed).
    void OnSceneLoaded(Engine& engine) override;

private:
    std::vector<std::string> ids_;  ///< the stage's item ids, read at the wait's first frame
    std::size_t next_ = 0;          ///< ids_[next_] is the next template to load
    bool listed_ = false;
};

}  // namespace kagi
