#pragma once
// The rules of the events that stage scripts complete, one maker per script:
//
//   e1030  the point itself: released on its "UseItem" hot spot with its
//          EventUseItem item selected (else it only shows a message)
//   e1035  the point itself: completes when the second of EventPointSetItem1
//          and EventPointSetItem2 completes in full
//   i1013  on the box's close-up template: its "set_state" hot spot with
//          Index 3, released while "i1011" is selected, runs UseItem of the
//          point tagged "e1022" and, once that completes, deletes the box
//
// A new script for an Original event gets its maker here: ScriptsOnPoints
// for a script that is the point's own type, ScriptsOnItems for one on an
// item's close-up template.
//
// Index: RuleContext, ScriptsOnPoints, ScriptsOnItems.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/EventRules.h"

namespace kagi {

/// What a maker works with.
struct RuleContext {
    StageModel& stage;
    const std::vector<RiddleModel>& riddles;
    Findings& findings;
    std::vector<EventRule>& rules;
};

/// Makers for scripts that are an event point's type, by type name; called
/// with the point's index instead of the maker of its EventType.
const std::map<std::string, std::function<void(RuleContext&, int event)>>& ScriptsOnPoints();

/// Makers for scripts on an item's close-up template, by type name; called
/// once per template that carries the script.
const std::map<std::string, std::function<void(RuleContext&, const ItemTemplate&, EventBase& script)>>&
ScriptsOnItems();

}  // namespace kagi
