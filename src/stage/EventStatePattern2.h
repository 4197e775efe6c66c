#pragma once
// Something that opens and closes (a locker door, a drawer): two states,
// Close and Open. A touch on a hot spot keyed "open" opens it when closed,
// one keyed "close" closes it when open. OpenObjects are shown only while
// open, CloseObjects only while closed. No sound is played.
//
// It always starts closed, whatever Door the scene data holds: nothing is
// saved, and every scene load shows it shut.

#include <vector>

#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"

namespace kagi {

class EventStatePattern2 : public EventBase {
public:
    enum class DoorPattern { Close = 0, Open = 1 };

    /// Shown only in Open. Scene data.
    std::vector<ObjectHandle> OpenObjects;
    /// Shown only in Close. Scene data.
    std::vector<ObjectHandle> CloseObjects;
    /// The current state; set to Close at start.
    DoorPattern Door = DoorPattern::Close;

    /// Shows or hides OpenObjects, then CloseObjects, for `door` (skipped for
    /// a value outside the two) and stores `door`.
    void SetDoorPattern(DoorPattern door);

    /// SetDoorPattern(Close).
    void InitOnStart() override;
    /// "open" opens a closed one; then "close" closes an open one.
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<EventStatePattern2>& t);
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventStatePattern2::DoorPattern, Close, Open)
