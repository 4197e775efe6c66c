#pragma once
// A pair of doors (or lids, flaps) of which at most one side is open: three
// states, Close, LeftOpen and RightOpen. A touch on a hot spot keyed "left"
// or "right" moves the doors: from Close that side opens; with the other
// side open, the other side closes; touching the side already open does
// nothing. Every change plays SoundName and shows LeftObjects only while
// the left side is open, RightObjects only while the right side is open.
//
// Nothing is saved and nothing is applied at start: the scene data shows
// the objects that fit the starting Door.

#include <string>
#include <vector>

#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"

namespace kagi {

class EventStatePattern1 : public EventBase {
public:
    enum class DoorPattern { Close = 0, LeftOpen = 1, RightOpen = 2 };

    /// Sound played on every state change (a clip name of the sound manager). Scene data.
    std::string SoundName;
    /// Shown only in LeftOpen. Scene data.
    std::vector<ObjectHandle> LeftObjects;
    /// Shown only in RightOpen. Scene data.
    std::vector<ObjectHandle> RightObjects;
    /// The current state; Close unless the scene data sets another.
    DoorPattern Door = DoorPattern::Close;

    /// Plays SoundName, shows or hides both lists for `door` (left first;
    /// skipped for a value outside the three) and stores `door`.
    void SetDoorPattern(DoorPattern door);

    /// "left" and "right" move the doors as described above; other keys do nothing.
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<EventStatePattern1>& t);
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventStatePattern1::DoorPattern, Close, LeftOpen, RightOpen)
