#pragma once
// The main scene's facade over the event table for event points and stage
// scripts: whether a point is done, marking it done (saved at once), and
// finding a point by its tag.
//
// A point whose id has no row in the table is still recorded when it is
// done: an error naming the id is logged and a row, done, is appended at the
// end of the table and saved, so the player's progress is kept and the
// point does not run again.
//
// At start it gives back the items the item table has lost (see
// LostItems): a warning names them, and they are saved at once.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class EventPoint;

class EventController : public Component, public SingleInstance<EventController> {
public:
    /// True when the event table has a row `pointId` and it is done.
    static bool IsDone(std::string_view pointId);
    /// Marks the row `eventId` done and saves the event table (a missing row is appended, done).
    static void Done(std::string_view eventId);

    /// The EventPoint on the active object tagged `id`; null (warning logged) when none.
    EventPoint* GetEventPoint(std::string_view id) const;
    /// Does nothing.
    void Init() {}

    /// Records the instance; a second live one destroys its own object.
    void Awake() override;
    /// Gives back the items the item table has lost (LostItems), with a warning.
    void Start() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<EventController>& t);
};

}  // namespace kagi
