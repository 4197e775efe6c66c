#pragma once
// The script of item "i1013", on its close-up template object: an item the
// player can turn between several looks (ItemsStates, one object each) by
// tapping the state buttons of the close-up (hot spots keyed "set_state",
// Index = the state). State 3 is the one that takes another item: it is
// reached only while item "i1011" is selected in the item bar, and then it
// uses "i1011" on the event point "e1022", which completes if "i1011" is its
// target; without it, the box turns to state 3 all the same, so that the
// keyhole is seen, and the press shows that point's refusal
// (EventPoint::Refuse). A touch on the box's picture (keyed "picture") does
// what state 3's button does. When that event completes, "i1013" is taken
// from the player.
//
// Reacts to the release of a touch. The state is not saved: each new
// close-up of the item starts from its template.

#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"

namespace kagi {

class i1013 : public EventBase {
public:
    static constexpr const char* ITEM_ID = "i1013";        ///< this item
    static constexpr const char* KEY_ITEM_ID = "i1011";    ///< the item used on it in state 3
    static constexpr const char* EVENT_ID = "e1022";       ///< the event point it completes
    static constexpr const char* KEY = "set_state";        ///< key of its state buttons
    static constexpr const char* PICTURE_KEY = "picture";  ///< key of the box's picture: as USE_STATE's button
    static constexpr int USE_STATE = 3;                    ///< the state that uses KEY_ITEM_ID

    /// One object per state; only the current state's object is shown. Scene data.
    std::vector<ObjectHandle> ItemsStates;

    /// Shows ItemsStates[index] and hides every other (an index beyond the list hides all).
    void SetState(int index);

    /// A "set_state" release: any state but USE_STATE is shown at once;
    /// USE_STATE is shown too, and with KEY_ITEM_ID selected it adds to the
    /// onDone of EVENT_ID an action deleting ITEM_ID and runs that point's
    /// UseItem; without it, that point's Refuse(). A "picture" release is
    /// taken as USE_STATE's.
    void OnTouchUpWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<i1013>& t);
};

}  // namespace kagi
