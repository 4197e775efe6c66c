#pragma once
// The event point of event "e1030": something out of reach (under a
// locker, behind a shelf) that needs a long object to get at. Releasing on
// its "UseItem" hot spot with the event's target item selected uses that
// item (the event point's UseItem); with anything else or nothing selected
// the text window says that something is there but out of reach.
//
// The scene data gives it an event type under which the event point's own
// touch handling does nothing (Original), so this release alone completes it.

#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventPoint.h"

namespace kagi {

class e1030 : public EventPoint {
public:
    /// Shown when the hot spot is used without the target item.
    static constexpr const char* OUT_OF_REACH_MESSAGE = "何かあるが届かない・・・\nなにか「長い物」があればとれそうだ";

    /// Nothing once done or for a key other than "UseItem"; with
    /// EventUseItem.TargetItemId selected, UseItem(); otherwise OUT_OF_REACH_MESSAGE.
    void OnTouchUpWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<e1030>& t);
};

}  // namespace kagi
