/*
 * Turns a release into a change of look or into an attempt to use the key item on another event's
 * point. The current look is held only in the active flags of the state objects.
 */
#include "stage/i1013.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventController.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "events/LostItems.h"
#include "inventory/ItemController.h"

namespace kagi {

void i1013::SetState(int index) {
    for (std::size_t k = 0; k < ItemsStates.size(); ++k) {
        if (GameObject* state = ItemsStates[k].Get()) state->SetActive(static_cast<int>(k) == index);
    }
}

void i1013::OnTouchUpWithObject(EventObject& obj) {
    const bool picture = obj.Key == PICTURE_KEY;
    if (obj.Key != KEY && !picture) return;
    // The picture skips this branch whatever its Index holds.
    if (!picture && obj.Index != USE_STATE) {
        SetState(obj.Index);
        return;
    }
    // The point is looked up before the look changes, so without it the box stays as it was.
    EventController* events = EventController::Instance();
    EventPoint* point = events ? events->GetEventPoint(EVENT_ID) : nullptr;
    if (point == nullptr) {
        Log::Warning(std::string("i1013: ") + gameObject().Path() + ": no active event point tagged " + EVENT_ID);
        return;
    }
    SetState(USE_STATE);
    ItemController* items = ItemController::Instance();
    if (items == nullptr || !items->IsSelected(KEY_ITEM_ID)) {
        point->Refuse();
        return;
    }
    // Added before UseItem so that it is in place if the event completes within that call. It
    // captures nothing and finds the controller when it runs, so it does not need this close-up to
    // exist by then.
    point->onDone.push_back([] {
        if (ItemController* controller = ItemController::Instance()) controller->DeleteItem(std::string(ITEM_ID));
    });
    point->UseItem();
}

void i1013::Describe(TypeBuilder<i1013>& t) {
    // The box goes when the key opens it: the point's own configuration does not say so.
    LostItems::DeclareScriptUse(EVENT_ID, ITEM_ID);
    t.Inherits<EventBase>().Field("ItemsStates", &i1013::ItemsStates);
}

}  // namespace kagi
