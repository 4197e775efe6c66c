#pragma once
// A hot spot that shows lines in the text window when touched (a poster, a
// note on a desk). With NeedSelectItem set it speaks only while the item
// TargetItemId is selected in the item bar (holding a magnifier up to small
// print); otherwise the touch does nothing. Whether the window takes the
// request while it already shows a text is the window's business.

#include <string>
#include <vector>

#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"

namespace kagi {

class EventText : public EventBase {
public:
    /// The pages to show, in order ("\n" breaks a line). Scene data; empty on creation.
    std::vector<std::string> Texts;
    /// Show only while TargetItemId is the selected item; false on creation.
    bool NeedSelectItem = false;
    /// Item id required when NeedSelectItem is set; empty on creation.
    std::string TargetItemId;

    /// Shows Texts in the game controller's text window, with no action at
    /// the end, unless NeedSelectItem is set and TargetItemId is not selected.
    void OnTouch() override;

    static void Describe(TypeBuilder<EventText>& t);
};

}  // namespace kagi
