#pragma once
// Spins its object about its own z axis by a fixed angle every frame (a
// fan, a clock hand, a sparkle). The amount is per frame, not per second,
// and is applied after every object's frame update.

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class RotateAnimation : public Component {
public:
    /// Degrees turned per frame; 2 on creation.
    float angle = 2.0f;
    /// True: turns about the backward axis (0, 0, -1), so the z angle falls;
    /// false: about the forward axis (0, 0, 1), so it grows. True on creation.
    bool rot = true;

    /// Turns the object's local rotation by `angle` degrees about the chosen axis.
    void LateUpdate() override;

    static void Describe(TypeBuilder<RotateAnimation>& t);
};

}  // namespace kagi
