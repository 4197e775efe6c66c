#pragma once
// The UI part of the engine, in three parts: input for the canvases
// (UiInput), their drawing (UiDrawing) and picture prefetch
// (PicturePrefetch). The input and the drawing share one flattened view of
// the canvases (UiScene); the prefetch makes textures on the drawing's host.

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/PicturePrefetch.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiScene.h"

namespace kagi {

class UiSystem : public EngineSystem {
public:
    /// Draws text with `font` (an empty file draws no text).
    explicit UiSystem(UiFont font = {});

    /// The input part.
    UiInput& Input() { return input_; }
    /// The drawing part.
    UiDrawing& Drawing() { return drawing_; }
    const UiDrawing& Drawing() const { return drawing_; }
    /// The picture prefetch part.
    PicturePrefetch& Prefetch() { return prefetch_; }

    /// UiInput::OnInput.
    void OnInput(Engine& engine, const std::vector<InputEvent>& events) override;
    /// UiDrawing::NeedsRedraw.
    bool NeedsRedraw(Engine& engine) const override;
    /// Draws the frame (UiDrawing::Draw), then keeps the pictures within
    /// their budget and makes those asked for ahead (PicturePrefetch::Drawn).
    bool OnDraw(Engine& engine, Renderer& renderer) override;
    /// A frame that draws nothing: prefetch work first (PicturePrefetch::Idle),
    /// then, when that made nothing, the layer for the next fade (UiDrawing::Idle).
    /// Nothing while the renderer draws no frames.
    void OnIdle(Engine& engine) override;
    /// PicturePrefetch::SceneLoaded.
    void OnSceneLoaded(Engine& engine) override;
    /// PicturePrefetch::ScenePrepared.
    void OnScenePrepared(Engine& engine, const std::string& sceneName) override;
    /// PicturePrefetch::SceneWaiting.
    void OnSceneWaiting(Engine& engine, const std::string& sceneName) override;

private:
    UiScene scene_;
    UiInput input_{scene_};
    UiDrawing drawing_;
    PicturePrefetch prefetch_{drawing_};
};

}  // namespace kagi
