#pragma once
// A ray in world space: world units are canvas units of the reference
// resolution (1080 x 1920), x to the right, y downwards, and z into the
// screen: smaller z is nearer the viewer.

#include "engine/math/Math.h"

namespace kagi {

struct Ray {
    Vec3 origin;                       ///< world units
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length; +z looks into the screen
};

}  // namespace kagi
