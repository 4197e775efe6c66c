/*
 * A release that passes the guard ends in one of two ways, chosen by what is selected at that
 * moment: the item is used or a message is shown. Nothing is remembered between releases.
 */
#include "stage/e1030.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventObject.h"
#include "inventory/ItemController.h"
#include "screen/GameController.h"
#include "screen/TextView.h"

namespace kagi {

void e1030::OnTouchUpWithObject(EventObject& obj) {
    if (IsDone() || obj.Key != "UseItem") return;
    ItemController* items = ItemController::Instance();
    // A missing ItemController counts as nothing selected, so control goes on to the message.
    if (items != nullptr && items->IsSelected(EventUseItem.TargetItemId)) {
        UseItem();
        return;
    }
    GameController* game = GameController::Instance();
    TextView* window = game ? game->TextView.Get() : nullptr;
    if (window == nullptr) {
        Log::Warning("e1030: " + gameObject().Path() + ": no text window for the out-of-reach message");
        return;
    }
    window->ShowText(std::string(OUT_OF_REACH_MESSAGE));
}

void e1030::Describe(TypeBuilder<e1030>& t) { t.Inherits<EventPoint>(); }

}  // namespace kagi
