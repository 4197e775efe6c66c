#include "stage/RotateAnimation.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

void RotateAnimation::LateUpdate() {
    // A turn about (0, 0, -1) is a negative turn about z. The angle is kept
    // within one turn so that a long spin loses no precision.
    float& z = gameObject().transform.localEulerAngles.z;
    z = std::fmod(z + (rot ? -angle : angle), 360.0f);
}

void RotateAnimation::Describe(TypeBuilder<RotateAnimation>& t) {
    t.Field("angle", &RotateAnimation::angle).Field("rot", &RotateAnimation::rot);
}

}  // namespace kagi
