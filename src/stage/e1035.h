#pragma once
// The event point of event "e1035": done once two other events are done
// (two items set in their places, in either order). It listens to the
// completion of both and completes itself when the second one completes,
// also when the first was completed in an earlier run of the game.
//
// If both are already done when the scene starts and this one is not (the
// game ended between the two completions), it completes at start: nothing
// else would ever complete it.
//
// The scene data gives it an event type under which the event point's own
// handling starts nothing (Original).

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventPoint.h"

namespace kagi {

class e1035 : public EventPoint {
public:
    /// First of the two events that must be done. Scene data.
    Handle<EventPoint> EventPointSetItem1;
    /// Second of the two. Scene data.
    Handle<EventPoint> EventPointSetItem2;

    /// Completes this event (Done) if both linked events are done.
    void Check();

    /// Unless this event is done: with both linked events done, Check() at
    /// once; otherwise adds Check to the onDone of both.
    void InitOnStart() override;

    static void Describe(TypeBuilder<e1035>& t);
};

}  // namespace kagi
