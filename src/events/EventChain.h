#pragma once
// A follower: shows or hides its own object by whether one event point is
// done, so the room changes visibly when the player completes a step. It
// decides before its first frame (which comes only once its object is
// shown): a point already done gets the done state at once; otherwise the
// object takes the opposite state and changes when the point completes (its
// onDone listeners; a point completed through another's related points
// changes its followers only at the next start of the scene).

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class EventPoint;

class EventChain : public Component {
public:
    /// What the follower's object does once the point is done.
    enum class EventOnDone {
        Show = 0,
        Hide = 1,
    };

    Handle<EventPoint> TargetEventPoint;     ///< the point it follows (scene data)
    EventOnDone OnDone = EventOnDone::Show;  ///< scene data

    /// Sets the object's state from the point, and listens for its completion.
    void Start() override;

    static void Describe(TypeBuilder<EventChain>& t);
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventChain::EventOnDone, Show, Hide)
