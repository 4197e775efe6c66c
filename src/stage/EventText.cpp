/*
 * Hands the configured pages to the game's text window on a touch, after an optional check of the
 * selected item.
 */
#include "stage/EventText.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "inventory/ItemController.h"
#include "screen/GameController.h"
#include "screen/TextView.h"

namespace kagi {

void EventText::OnTouch() {
    if (NeedSelectItem) {
        ItemController* items = ItemController::Instance();
        // A missing item controller counts as the item not being selected. This return is silent
        // because it is an ordinary outcome, while a missing window below logs a warning.
        if (items == nullptr || !items->IsSelected(TargetItemId)) return;
    }
    GameController* game = GameController::Instance();
    TextView* window = game ? game->TextView.Get() : nullptr;
    if (window == nullptr) {
        Log::Warning("EventText: " + gameObject().Path() + ": no text window to show Texts in");
        return;
    }
    window->ShowText(Texts);
}

void EventText::Describe(TypeBuilder<EventText>& t) {
    t.Inherits<EventBase>()
        .Field("Texts", &EventText::Texts)
        .Field("NeedSelectItem", &EventText::NeedSelectItem)
        .Field("TargetItemId", &EventText::TargetItemId);
}

}  // namespace kagi
