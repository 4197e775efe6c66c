#pragma once
// What a hot spot offers to the touch detection on the game area: a touch
// going down on it, the release of that touch, and the finger's moves in
// between. The detector finds handlers among the components of the objects
// its ray cast hits.

#include "engine/math/Math.h"

namespace kagi {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;

    /// A touch went down on the hot spot.
    virtual void Touch() = 0;
    /// The touch that went down on the hot spot was released (wherever the finger is now).
    virtual void TouchUp() = 0;
    /// The finger of that touch moved; `pos` is its screen position in window pixels.
    virtual void Moved(Vec2 pos) = 0;
};

}  // namespace kagi
