/*
 * Hands the engine's callbacks to the input, drawing and prefetch parts, and fixes the order in
 * which drawing and prefetch share a frame.
 */
#include "engine/ui/UiSystem.h"

namespace kagi {

// scene_ is declared before drawing_, so it is already constructed when drawing_ receives it.
UiSystem::UiSystem(UiFont font) : drawing_(scene_, std::move(font)) {}

void UiSystem::OnInput(Engine& engine, const std::vector<InputEvent>& events) { input_.OnInput(engine, events); }

bool UiSystem::NeedsRedraw(Engine& engine) const { return drawing_.NeedsRedraw(engine); }

bool UiSystem::OnDraw(Engine& engine, Renderer& renderer) {
    drawing_.Draw(engine, renderer);
    // LastDrawn() is read after Draw so that the prefetch is told about this frame and not the one
    // before.
    prefetch_.Drawn(renderer, drawing_.LastDrawn());
    return true;
}

void UiSystem::OnIdle(Engine& engine) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return;
    if (prefetch_.Idle(*renderer)) return;
    drawing_.Idle(*renderer, prefetch_.MadeThisFrame());
}

void UiSystem::OnSceneLoaded(Engine& engine) { prefetch_.SceneLoaded(engine); }

void UiSystem::OnScenePrepared(Engine& engine, const std::string& sceneName) {
    prefetch_.ScenePrepared(engine, sceneName);
}

void UiSystem::OnSceneWaiting(Engine& engine, const std::string& sceneName) {
    prefetch_.SceneWaiting(engine, sceneName);
}

}  // namespace kagi
