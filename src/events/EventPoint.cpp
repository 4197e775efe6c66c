/*
 * Carries an event point from its trigger to its result. Start either restores a finished point or
 * registers the trigger; the triggers that complete the point meet in Done, item uses by way of
 * DoneUsingItems. Done locks player input and waits, RunDoneEffect passes the rest to EventEffect,
 * and RunEventAction marks the event, drops used items, completes related points and gives the
 * result. Between these steps completing_, usedItems_ and inputLocks_ hold the state. Delayed
 * callbacks keep handles instead of pointers, because the point may be destroyed while they wait.
 */
#include "events/EventPoint.h"

#include <string>
#include <utility>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/SoundType.h"
#include "core/ActiveUtility.h"
#include "core/Listeners.h"
#include "data/Item.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventController.h"
#include "events/EventEffect.h"
#include "events/IRiddle.h"
#include "inventory/ItemController.h"
#include "screen/GameController.h"
#include "screen/TextView.h"
#include "screen/ViewController.h"

namespace kagi {
namespace {

// An item listener's completion: the point's, or, with the point gone, the
// items deleted and saved at once as before.
void DoneUsing(const Handle<EventPoint>& self, const std::vector<std::string>& used) {
    if (EventPoint* point = self.Get()) {
        point->DoneUsingItems(used);
        return;
    }
    ItemController* items = ItemController::Instance();
    if (items == nullptr) return;
    for (const std::string& id : used) items->DeleteItem(id);
}

// An action that releases the completion's player-input lock `key`.
Action ReleasingInput(const Handle<EventPoint>& self, std::string key) {
    return [self, key = std::move(key)] {
        // A live point releases the key itself, which also strikes it from inputLocks_. With the
        // point gone, the key goes straight to the manager.
        if (EventPoint* point = self.Get()) {
            point->ReleaseInputLock(key);
            return;
        }
        if (GameManager* manager = GameManager::Instance()) manager->RemovePlayerInputLock(key);
    };
}

}  // namespace

// The object's name is the key of the done state, so renaming the object separates it from
// whatever was recorded under the old name.
const std::string& EventPoint::EventId() const { return gameObject().name; }

bool EventPoint::IsDone() const { return EventController::IsDone(EventId()); }

// --- start and triggers -------------------------------------------------

void EventPoint::Start() {
    // Runs for finished points too, since a finished Tap point still answers touches with its
    // refusal text.
    SetupTouchEvents();
    InitOnStart();
    // Returning here keeps a finished point from adding riddle or item listeners.
    if (IsDone()) {
        AlreadyDone();
        return;
    }
    // The item's pictures decode in the background while the player gets there.
    if (EventResult == kagi::EventResult::GetItem) {
        if (ItemController* items = ItemController::Instance())
            items->PrepareItem(ResultItem.ItemId, ItemAhead::Decode);
    }
    RegisterTrigger();
}

void EventPoint::RegisterTrigger() {
    // Inside the class the member EventType hides the enum of the same name, hence the kagi::
    // qualification here and below.
    const kagi::EventType type = EventType;
    if (type == kagi::EventType::Riddle) {
        Handle<EventPoint> self(this);
        if (IRiddle* riddle = Riddle()) {
            riddle->AddOnCorrect([self] {
                if (EventPoint* point = self.Get()) point->Done();
            });
        }
        return;
    }
    // The remaining types need no listener here; Tap, UseItem and GameClear are driven by
    // OnTouchWithObject.
    if (type != kagi::EventType::TapItem && type != kagi::EventType::UseItemOneWay &&
        type != kagi::EventType::UseItemTwoWay) {
        return;
    }
    ItemController* items = ItemController::Instance();
    if (items == nullptr) {
        Log::Error(gameObject().Path() + ": EventPoint: no ItemController; the item use of this point is not heard");
        return;
    }
    // The listeners take the used items off the bar at once, before the
    // completion's wait, whether or not Done() started one; the saved table
    // loses them after the point's row (DoneUsingItems). They look both
    // objects up when they run.
    Handle<EventPoint> self(this);
    switch (type) {
        case kagi::EventType::TapItem: {
            // Captured by value, so the listener can still name the used items when the point is
            // gone. Later changes to the member do not reach it.
            const kagi::EventTapItem use = EventTapItem;
            items->AddListenerTapItem(use.TargetItemId, [self, use] {
                std::vector<std::string> used;
                if (use.DeleteTargetItem) used.push_back(use.TargetItemId);
                DoneUsing(self, used);
            });
            break;
        }
        case kagi::EventType::UseItemOneWay: {
            const kagi::EventUseItemOneWay use = EventUseItemOneWay;
            items->AddListenerUseItemOneWay(use.SelectItemId, use.TargetItemId, [self, use] {
                std::vector<std::string> used;
                if (use.DeleteTargetItem) used.push_back(use.TargetItemId);
                if (use.DeleteSelectItem) used.push_back(use.SelectItemId);
                DoneUsing(self, used);
            });
            break;
        }
        case kagi::EventType::UseItemTwoWay: {
            const kagi::EventUseItemTwoWay use = EventUseItemTwoWay;
            // The list may hold no id, one or both. With DeleteItem1 set and DeleteItem2 clear it
            // is just ItemId_1; an empty list still completes the point, because DoneUsingItems
            // calls Done() before looking at it.
            items->AddListenerUseItemTwoWay(use.ItemId_1, use.ItemId_2, [self, use] {
                std::vector<std::string> used;
                if (use.DeleteItem1) used.push_back(use.ItemId_1);
                if (use.DeleteItem2) used.push_back(use.ItemId_2);
                DoneUsing(self, used);
            });
            break;
        }
        default: break;
    }
}

IRiddle* EventPoint::Riddle() {
    EventBase* target = EventRiddle.TargetRiddle.Get();
    // Casting a null target gives null, so an unset target and one of the wrong type share the
    // error below, which tells them apart. It is logged once because several methods come through
    // here.
    auto* riddle = dynamic_cast<IRiddle*>(target);
    if (riddle == nullptr && !warnedNoRiddle_) {
        warnedNoRiddle_ = true;
        Log::Error(gameObject().Path() + ": EventPoint.EventRiddle.TargetRiddle " +
                   (target == nullptr ? std::string("is not set") : "is a " + target->TypeName() + ", not a riddle") +
                   "; the point cannot be completed by a riddle");
    }
    return riddle;
}

void EventPoint::SwitchOffRiddle() {
    // A non-null riddle proves that TargetRiddle is set, which the next line relies on.
    if (Riddle() == nullptr) return;
    EventRiddle.TargetRiddle.Get()->SetEnabled(false);
}

void EventPoint::AlreadyDone() {
    // Only riddles have something to restore: the solution is shown and the riddle switched off,
    // as OnDone does after a fresh solve.
    if (EventType != kagi::EventType::Riddle) return;
    IRiddle* riddle = Riddle();
    if (riddle == nullptr) return;
    riddle->ShowSolution();
    SwitchOffRiddle();
}

// --- touches ------------------------------------------------------------

void EventPoint::OnTouchWithObject(EventObject& obj) {
    if (IsDone()) {
        // A related point can mark this one done during its own wait. IsDone() and completing_
        // then both hold, and the touch stays silent.
        if (EventType == kagi::EventType::Tap && obj.Key == "Tap" && !completing_) ShowRefusal();
        return;
    }
    switch (EventType) {
        case kagi::EventType::Tap:
            if (obj.Key == "Tap") Done();
            return;
        case kagi::EventType::UseItem:
            if (obj.Key == "UseItem") UseItem();
            return;
        case kagi::EventType::GameClear:
            // Does not pass through Done(), so there is no wait, input lock or result, and obj.Key
            // is not looked at.
            if (GameController* controller = GameController::Instance()) controller->GameClear();
            return;
        default: return;
    }
}

void EventPoint::OnTouchBeforeRequired(EventObject& obj) {
    if (EventType == kagi::EventType::UseItem && obj.Key == "UseItem") Refuse();
}

void EventPoint::UseItem() {
    ItemController* items = ItemController::Instance();
    // A missing controller counts as the wrong item: the player gets the refusal.
    if (items == nullptr || !items->IsSelectItem(EventUseItem.TargetItemId)) {
        Refuse();
        return;
    }
    std::vector<std::string> used;
    if (EventUseItem.DeleteOnUse) used.push_back(EventUseItem.TargetItemId);
    DoneUsingItems(used);
}

void EventPoint::Refuse() {
    // The check sits here and not in ShowRefusal, because a finished Tap point calls that one
    // directly.
    if (!IsDone()) ShowRefusal();
}

void EventPoint::ShowRefusal() {
    const ItemController* items = ItemController::Instance();
    const bool selected = items != nullptr && items->SelectedItem() != nullptr;
    // The item text needs both a selected item and pages of its own. With an item selected but
    // RefusedItemText empty, RefusedText is shown; if that is empty too, nothing is.
    const std::vector<std::string>& pages = selected && !RefusedItemText.empty() ? RefusedItemText : RefusedText;
    if (!pages.empty()) ShowPages(pages);
}

bool EventPoint::ShowPages(const std::vector<std::string>& pages, Action onEnd) {
    GameController* controller = GameController::Instance();
    TextView* window = controller != nullptr ? controller->TextView.Get() : nullptr;
    // On false, onEnd has not been run and will not be; a caller that depends on it must run it
    // itself.
    if (window == nullptr) return false;
    window->ShowText(pages, std::move(onEnd));
    return true;
}

void EventPoint::DoneUsingItems(const std::vector<std::string>& used) {
    // Read before Done(), which sets completing_ itself. Afterwards a completion just started
    // could not be told from one already under way, whose item list must not grow.
    const bool underWay = completing_;
    Done();
    ItemController* items = ItemController::Instance();
    if (items == nullptr || used.empty() || underWay) return;
    // On a fresh point Done() sets completing_, so the items go with Later and their ids wait in
    // usedItems_. On a point already done it stays false, no completion will follow, and the items
    // go with Now.
    const ItemSave save = completing_ ? ItemSave::Later : ItemSave::Now;
    for (const std::string& id : used) items->DeleteItem(id, save);
    if (save == ItemSave::Later) usedItems_.insert(usedItems_.end(), used.begin(), used.end());
}

// --- completion ---------------------------------------------------------

void EventPoint::Done() {
    // IsDone() turns true only when the event action runs, so completing_ has to cover the wait.
    // Without it a second trigger would start a second completion with its own lock.
    if (IsDone() || completing_) return;
    completing_ = true;
    // Taken before the delay starts, so the lock spans the wait as well as the effect.
    std::string lock = TakeInputLock();
    // The item's close-up opens when the wait is over: its pictures are made meanwhile.
    if (EventResult == kagi::EventResult::GetItem) {
        if (ItemController* items = ItemController::Instance()) items->PrepareItem(ResultItem.ItemId, ItemAhead::Make);
    }
    Handle<EventPoint> self(this);
    Action afterWait = [self, lock = std::move(lock)] {
        // A point destroyed meanwhile (its scene left) completes nothing and
        // released its lock as it went.
        if (EventPoint* point = self.Get()) point->RunDoneEffect(lock);
    };
    ActiveUtility::DelayActionFor(*this, DONE_DELAY, std::move(afterWait));
}

void EventPoint::RunDoneEffect(const std::string& inputLock) {
    if (IsDone()) {
        // Done meanwhile through a related point: the items it used still go.
        completing_ = false;
        // Only the leftovers are settled on this path; sound, result and onDone listeners are
        // skipped.
        RemoveUsedItems();
        ReleaseInputLock(inputLock);
        return;
    }
    Handle<EventPoint> self(this);
    Action eventAction = [self] {
        if (EventPoint* point = self.Get()) point->RunEventAction();
    };
    // The release is the finish action, apart from the event action, so a fade can hold input
    // until its end. It also works if the event action destroyed the point.
    EventEffect::EffectWithAction(EventDoneEffect, std::move(eventAction), ReleasingInput(self, inputLock));
}

std::string EventPoint::TakeInputLock() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return {};
    std::string key = manager->AddPlayerInputLock("the completion of " + EventId());
    // The key is recorded as well as returned, so that OnDestroy can give it back if the
    // completion never ends.
    inputLocks_.push_back(key);
    return key;
}

void EventPoint::ReleaseInputLock(const std::string& key) {
    // Struck off first, so OnDestroy does not release the same key again.
    std::erase(inputLocks_, key);
    if (GameManager* manager = GameManager::Instance()) manager->RemovePlayerInputLock(key);
}

void EventPoint::OnDestroy() {
    // A completion cut short by the scene's end gives its input back.
    const std::vector<std::string> locks = std::exchange(inputLocks_, {});
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    // Keys already released were erased from the list, so these are the ones still held.
    for (const std::string& key : locks) manager->RemovePlayerInputLock(key);
}

void EventPoint::RunEventAction() {
    // One save at the end of all it changes; `this` may be gone by then.
    ProgressSave::Batch batch;
    completing_ = false;
    // Marked before anything else follows, so related points and listeners already find this point
    // done.
    EventController::Done(EventId());
    RemoveUsedItems();
    DoneRelatedEvent();
    // Comes last because its result or listeners may destroy this point, and no member may be used
    // after that.
    OnDone();
}

void EventPoint::RemoveUsedItems() {
    // Emptying the member while taking the list keeps an id from being removed twice.
    const std::vector<std::string> used = std::exchange(usedItems_, {});
    ItemController* items = ItemController::Instance();
    if (items == nullptr) return;
    for (const std::string& id : used) items->RemoveUsedItem(id);
}

void EventPoint::OnDone() {
    if (PlaySoundOnDone) {
        if (SoundManager* sound = SoundManager::Instance()) {
            // A key set in the scene wins; otherwise the result decides between the item sound and
            // the general one.
            if (!PlaySoundKey.empty()) {
                sound->PlaySound(PlaySoundKey);
            } else {
                sound->PlaySound(EventResult == kagi::EventResult::GetItem ? SoundType::GetItem : SoundType::Done);
            }
        }
    }
    switch (EventResult) {
        case kagi::EventResult::GetItem: GetItem(); break;
        case kagi::EventResult::Text:
            if (!ShowPages(EventResultText.ResultText))
                Log::Error(gameObject().Path() + ": EventPoint: no text window for the result text");
            break;
        case kagi::EventResult::BackView:
            if (ViewController* views = ViewController::Instance()) {
                views->BackView(false);
            } else {
                Log::Error(gameObject().Path() + ": EventPoint: no ViewController to go back");
            }
            break;
        case kagi::EventResult::None:
        // Neither has a built-in result, but the onDone listeners below still run.
        case kagi::EventResult::Original: break;
    }
    if (EventType == kagi::EventType::Riddle) SwitchOffRiddle();
    RunListeners(onDone);
}

void EventPoint::GetItem() {
    ItemController* items = ItemController::Instance();
    if (items == nullptr) {
        Log::Error(gameObject().Path() + ": EventPoint: no ItemController; the item " + ResultItem.ItemId +
                   " is not given");
        return;
    }
    Item item;
    item.Id = ResultItem.ItemId;
    item.Name = ResultItem.ItemName;
    item.State = 0;
    // Held and saved with the point's row at once; only its close-up waits for the text.
    items->GetItem(item, DoneText.empty());
    if (DoneText.empty()) return;
    // The callback captures this copy and not the point, which may be gone when the text ends.
    const std::string id = item.Id;
    items->SelectHeld(id);  // the bar shows where it went, under the text
    auto arrive = [id] {
        if (ItemController* controller = ItemController::Instance()) controller->ShowArrival(id);
    };
    // Without a text window the callback would be lost, so it is run here at once.
    if (!ShowPages(DoneText, arrive)) arrive();
}

void EventPoint::DoneRelatedEvent() {
    // Copied: a related point may be destroyed by what it runs.
    const std::vector<Handle<EventPoint>> related = RelatedEventPoint;
    for (const Handle<EventPoint>& handle : related) {
        EventPoint* point = handle.Get();
        // The done check also ends cycles. If A and B name each other, A is marked first, B is
        // marked through A, and B then finds A done and stops.
        if (point != nullptr && !point->IsDone()) point->DoneByRelatedEvent();
    }
}

void EventPoint::DoneByRelatedEvent() {
    // Only marks the event and passes it on, without wait, lock, sound, result or onDone. With A
    // naming B and B naming C, completing A marks all three.
    EventController::Done(EventId());
    DoneRelatedEvent();
}

void EventPoint::Describe(TypeBuilder<EventPoint>& t) {
    // Done and Refuse keep their own checks when called by name, so on a finished point they do
    // nothing.
    t.Inherits<EventBase>()
        .Field("EventType", &EventPoint::EventType)
        .Field("EventResult", &EventPoint::EventResult)
        .Field("EventDoneEffect", &EventPoint::EventDoneEffect)
        .Field("ResultItem", &EventPoint::ResultItem)
        .Field("EventTapItem", &EventPoint::EventTapItem)
        .Field("EventUseItem", &EventPoint::EventUseItem)
        .Field("EventUseItemOneWay", &EventPoint::EventUseItemOneWay)
        .Field("EventUseItemTwoWay", &EventPoint::EventUseItemTwoWay)
        .Field("EventResultText", &EventPoint::EventResultText)
        .Field("EventRiddle", &EventPoint::EventRiddle)
        .Field("EventAd", &EventPoint::EventAd)
        .Field("PlaySoundOnDone", &EventPoint::PlaySoundOnDone)
        .Field("PlaySoundKey", &EventPoint::PlaySoundKey)
        .Field("RelatedEventPoint", &EventPoint::RelatedEventPoint)
        .Field("RefusedText", &EventPoint::RefusedText)
        .Field("RefusedItemText", &EventPoint::RefusedItemText)
        .Field("DoneText", &EventPoint::DoneText)
        .Property("EventId", [](EventPoint& p) { return p.EventId(); })
        .Property("IsDone", [](EventPoint& p) { return p.IsDone(); })
        .Method("Done", &EventPoint::Done)
        .Method("UseItem", &EventPoint::UseItem)
        .Method("Refuse", &EventPoint::Refuse);
}

}  // namespace kagi
