#pragma once
// One step of the escape puzzle, configured by scene data: how the player
// completes it (EventType), what completing it gives (EventResult), the
// effect that frames the completion (EventDoneEffect), the sound, and the
// points completed together with it. Its id is its object's name, the key of
// its row in the event table.
//
// Start (before the first frame): connect to the hot spots and InitOnStart();
// a point already done runs AlreadyDone() and registers nothing; otherwise it
// registers the trigger of its type with the item controller or its riddle.
//
// Completion (Done): a player-input lock is taken (GameManager); 0.1 s later
// the done effect runs the event action (row marked and saved, related
// points marked, OnDone: sound, result, riddle switched off, onDone
// listeners) and then the finish action, which releases the lock. Each
// completion holds its own lock, so a completion started from inside
// another's (an onDone listener completing a second point) keeps input off
// after the first one's finish, until its own; a completion that finds its
// point done after the wait, or whose point is destroyed, releases its lock.
// A second Done() while a completion is under way (its wait, its effect)
// does nothing: the event runs once. Items the point uses up leave the bar
// at once but the item table only in the event action; everything the
// event action changes (its row, its related points' rows, the item it
// gives, the items it used, what its onDone listeners change) is saved as
// one step (ProgressSave::Batch), so a crash leaves the point wholly to do
// or wholly done. A related point (DoneByRelatedEvent) only has
// its row marked and its own related points visited; marking before visiting
// makes cycles end.
//
// Index: EventPoint (fields, start, triggers, completion, related points).

#include <string>
#include <vector>

#include "core/Action.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"
#include "events/EventEffectType.h"
#include "events/EventResult.h"
#include "events/EventType.h"

namespace kagi {

class IRiddle;

class EventPoint : public EventBase {
public:
    static constexpr float DONE_DELAY = 0.1f;  ///< seconds from Done() to the start of the done effect

    kagi::EventType EventType = kagi::EventType::Tap;         ///< how it is completed (scene data)
    kagi::EventResult EventResult = kagi::EventResult::None;  ///< what it gives (scene data)
    EventEffectType EventDoneEffect = EventEffectType::None;  ///< what frames the completion (scene data)
    kagi::ResultItem ResultItem;                              ///< read for result GetItem
    kagi::EventTapItem EventTapItem;                          ///< read for type TapItem
    kagi::EventUseItem EventUseItem;                          ///< read for type UseItem
    kagi::EventUseItemOneWay EventUseItemOneWay;              ///< read for type UseItemOneWay
    kagi::EventUseItemTwoWay EventUseItemTwoWay;              ///< read for type UseItemTwoWay
    kagi::EventResultText EventResultText;                    ///< read for result Text
    TargetEventRiddle EventRiddle;                            ///< read for type Riddle
    kagi::EventAd EventAd;                                    ///< read by nothing
    bool PlaySoundOnDone = true;                              ///< completing plays a sound
    std::string PlaySoundKey;                                 ///< effect clip name; empty: the default sound
    std::vector<Action> onDone;                               ///< run at the end of OnDone, in order added
    std::vector<Handle<EventPoint>> RelatedEventPoint;        ///< points completed together with this one
    /// Pages shown in the text window for a touch that does not complete the
    /// point: a UseItem spot touched with the wrong item or none, or before
    /// the events it requires are done; a Tap spot touched once the point is
    /// done. Scene data; empty on creation (such a touch shows nothing).
    std::vector<std::string> RefusedText;
    /// Pages shown instead of RefusedText when such a touch comes with an item
    /// selected ("これでは開かないようだ。"). Scene data; empty on creation
    /// (RefusedText, whatever is selected).
    std::vector<std::string> RefusedItemText;
    /// Result GetItem: pages shown in the text window as the point is done
    /// (a lock opening); the item is held and saved at once, and its close-up
    /// opens with the arrival line once the window closes. Scene data; empty on
    /// creation (the close-up opens at once).
    std::vector<std::string> DoneText;

    /// The point's id: its object's name.
    const std::string& EventId() const;
    /// Whether the event table records this point as done (read at every call).
    bool IsDone() const;

    /// Type Riddle: has the riddle show its solution, then switches it off. Others: nothing.
    virtual void AlreadyDone();
    /// Starts the completion (see the file comment); nothing when done already
    /// or while a completion is under way.
    virtual void Done();
    /// Marks the row done and saves, then visits the related points; nothing else.
    virtual void DoneByRelatedEvent();
    /// The sound, the result, the riddle switched off, then the onDone listeners.
    virtual void OnDone();
    /// DoneByRelatedEvent() of every related point not yet done, in order.
    virtual void DoneRelatedEvent();

    /// Done() when the item of EventUseItem is the one selected (then deletes
    /// it if DeleteOnUse); otherwise Refuse().
    void UseItem();
    /// Shows RefusedItemText, when an item is selected and it has pages, or
    /// else RefusedText in the game controller's text window; nothing when
    /// that is empty, the point is done or no window is there.
    void Refuse();
    /// Done(), and the items `used` are unselected at once; the item table and
    /// the bar lose them in the event action, saved with the point's row (a
    /// point whose completion never runs, its scene left, keeps them).
    /// With the point done already they leave the table at once; while a
    /// completion is under way (which took its own) nothing is taken.
    void DoneUsingItems(const std::vector<std::string>& used);
    /// Hands ResultItem to the item controller, which saves it and opens it
    /// (after DoneText, when there is one).
    void GetItem();

    /// Tap with key "Tap": Done(), or once done the refusal; UseItem with key
    /// "UseItem": UseItem(); GameClear (any key): the game-clear listeners.
    /// Nothing else when done.
    void OnTouchWithObject(EventObject& obj) override;
    /// Type UseItem, key "UseItem": Refuse(), whatever is selected. Others: nothing.
    void OnTouchBeforeRequired(EventObject& obj) override;

    /// Connects and InitOnStart(); then AlreadyDone() or the trigger of its type.
    void Start() override;
    /// Releases the player-input locks of completions still under way.
    void OnDestroy() override;
    /// Releases the player-input lock `key` of one of its completions.
    void ReleaseInputLock(const std::string& key);

    static void Describe(TypeBuilder<EventPoint>& t);

private:
    /// The riddle of a Riddle point, or null (error logged once).
    IRiddle* Riddle();
    /// Registers the item or riddle trigger of the point's type.
    void RegisterTrigger();
    /// Switches the target riddle's component off.
    void SwitchOffRiddle();
    /// The items this completion used leave the item table (see DoneUsingItems).
    void RemoveUsedItems();
    /// The completion after the 0.1 s wait; `inputLock` is its player-input lock.
    void RunDoneEffect(const std::string& inputLock);
    /// The event action: row, related points, used items, OnDone, saved as one step.
    void RunEventAction();
    /// Shows `pages` in the game controller's text window, `onEnd` (optional)
    /// running once it closes; false when there is none.
    bool ShowPages(const std::vector<std::string>& pages, Action onEnd = nullptr);
    /// Shows the refusal's pages for the selection of the moment (see
    /// Refuse), done or not; nothing when they are empty.
    void ShowRefusal();
    /// Takes a player-input lock for a completion and returns its key ("" without a game manager).
    std::string TakeInputLock();

    bool warnedNoRiddle_ = false;
    std::vector<std::string> usedItems_;   ///< items this completion used, still in the item table and the bar
    bool completing_ = false;              ///< from an accepted Done() until its event action has run
    std::vector<std::string> inputLocks_;  ///< player-input locks of completions under way
};

}  // namespace kagi
