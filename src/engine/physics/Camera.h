#pragma once
// An orthographic camera that looks into the screen (+z) and shows the world
// at the canvas scale: one world unit is one canvas unit of the reference
// resolution (1080 x 1920, y downwards). The canvas point (0, 0) shows the
// world point at the camera's world position, so a camera at the origin maps
// canvas points to the same world points. Only the position matters: the
// camera's rotation and scale are ignored.

#include <string_view>

#include "engine/math/Math.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace kagi {

class World;

class Camera : public Component {
public:
    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

    /// The ray through a canvas point: it starts on the camera's plane (the
    /// camera's world z) at the world point shown there and runs along +z.
    Ray ScreenPointToRay(Vec2 canvasPoint) const;
    /// The world point shown at a canvas point.
    Vec2 ScreenToWorldPoint(Vec2 canvasPoint) const;
    /// The canvas point where a world point is shown (inverse of ScreenToWorldPoint).
    Vec2 WorldToScreenPoint(Vec2 worldPoint) const;

    /// In the running engine's world: the first active and enabled camera (in
    /// scene order) tagged MAIN_CAMERA_TAG, else the first active and enabled
    /// camera; null when there is none or no engine runs.
    static Camera* Main();
    /// The same choice in `world`.
    static Camera* Main(const World& world);
};

}  // namespace kagi
