#pragma once
// Plugs the advertising SDK into the engine's frame: in the input phase of
// every frame it ticks the SDK with the world's game time, so reports and
// the SDK's screen work happen before the frame's starts and updates. It
// also lets the SDK draw its ads in the engine's world, until it goes.

#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"

namespace kagi::sdk {

class AdSdkSystem : public EngineSystem {
public:
    /// Adds the system to `engine` and makes the SDK draw its ads with the
    /// UI (UiAdPresenter) in the engine's world.
    static void Install(Engine& engine);

    /// Stops the SDK drawing in the engine's world.
    ~AdSdkSystem() override;

    void OnInput(Engine& engine, const std::vector<InputEvent>& events) override;
};

}  // namespace kagi::sdk
