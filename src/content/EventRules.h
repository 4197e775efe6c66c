#pragma once
// How the player completes each event point, as rules the solver applies: a
// rule says what must hold (hot spots shown and touched, required events
// done, items held, a riddle solved, other events completed) and what it
// does (the event completed, items used up, or the game cleared).
//
// One maker per event type (EventRules.cpp, table by EventType) and one per
// stage script (StageScriptRules.cpp, table by script name): a stage author
// who writes a new script for an Original event adds its maker there.
//
// Index: EventRule, ItemTemplate, MakeEventRules.

#include <string>
#include <utility>
#include <vector>

#include "content/Finding.h"
#include "content/RiddleModels.h"
#include "content/StageModel.h"

namespace kagi {

/// One way to complete one event point (or to clear the game).
struct EventRule {
    int event = -1;   ///< the event it completes
    std::string how;  ///< for messages ("tap", "use i1001", ...)
    /// Touch any one of these hot spots (shown, in a view the player can reach); empty: no touch needed.
    std::vector<int> hotSpots;
    std::vector<int> require;     ///< events that must be done (RequireEvent of the component touched)
    std::vector<int> itemsHeld;   ///< items that must be held (selected, or shown in the item close-up)
    std::vector<int> itemsTaken;  ///< items deleted when it fires
    int riddle = -1;              ///< a riddle that must be solved (its dials turned)
    /// Completes when the last of these completes in full (not when marked by a related point).
    std::vector<int> afterEvents;
    bool clearsGame = false;  ///< the touch clears the game; the point never becomes done

    /// A rule completing `event`, with nothing required yet.
    static EventRule For(int event, std::string how) {
        EventRule rule;
        rule.event = event;
        rule.how = std::move(how);
        return rule;
    }
};

/// An item's close-up template, cloned while the rules are made, for the
/// scripts that live on it.
struct ItemTemplate {
    std::string itemId;
    GameObject* root = nullptr;
};

/// The rules of every event point of `stage`; faults found (a point that
/// nothing can complete, an item script asking for a point that does not
/// exist) go to `findings`. Items named by the rules are added to `stage.items`.
std::vector<EventRule> MakeEventRules(StageModel& stage, const std::vector<RiddleModel>& riddles,
                                      const std::vector<ItemTemplate>& templates, Findings& findings);

}  // namespace kagi
