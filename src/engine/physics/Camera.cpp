/*
 * Maps between canvas and world points by adding or subtracting the camera's position, and picks
 * the camera in use. The parameterless Main defers to the overload that searches a given world.
 */
#include "engine/physics/Camera.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kagi {

Ray Camera::ScreenPointToRay(Vec2 canvasPoint) const {
    const Vec3 position = gameObject().transform.Position();
    return {{position.x + canvasPoint.x, position.y + canvasPoint.y, position.z}, {0.0f, 0.0f, 1.0f}};
}

// With the camera at (100, 50), canvas point (20, 30) shows world point (120, 80).
Vec2 Camera::ScreenToWorldPoint(Vec2 canvasPoint) const { return gameObject().transform.Position().xy() + canvasPoint; }

Vec2 Camera::WorldToScreenPoint(Vec2 worldPoint) const { return worldPoint - gameObject().transform.Position().xy(); }

Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    return engine ? Main(engine->GetWorld()) : nullptr;
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (Camera* camera : world.FindAll<Camera>(Inactive::Exclude)) {
        if (!camera->IsActiveAndEnabled()) continue;
        // A tagged camera ends the search even when an untagged one came earlier, which is why the
        // fallback is only remembered.
        if (camera->gameObject().tag == MAIN_CAMERA_TAG) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

}  // namespace kagi
