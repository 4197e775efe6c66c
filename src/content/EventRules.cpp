/*
 * Turns each event point of the stage into rules for the solver and reports points that nothing
 * completes. MakeEventRules first gives every point to the maker of its script or, failing that,
 * of its EventType, then runs the scripts found on the item templates, and last looks for Original
 * points still without a rule. The makers share one RuleContext and append to its rules and
 * findings. Rules refer to events, hot spots and riddles by index, so those lists must keep their
 * order while the rules are in use.
 */
#include "content/EventRules.h"

#include <map>

#include "content/StageScriptRules.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventPoint.h"
#include "stage/EventRiddle.h"

namespace kagi {
namespace {

using TypeMaker = void (*)(RuleContext&, int event);

EventPoint& PointOf(RuleContext& c, int event) { return *c.stage.events[event].point; }

// The point's hot spots with `key` (any key when empty); a fault when there is none.
std::vector<int> SpotsWithKey(RuleContext& c, int event, const std::string& key) {
    std::vector<int> out;
    for (const int h : c.stage.HotSpotsOf(PointOf(c, event))) {
        if (key.empty() || c.stage.hotSpots[h].key == key) out.push_back(h);
    }
    // The finding is added here, so a caller that gets an empty list only has to leave out its
    // rule.
    if (out.empty()) {
        c.findings.Add(c.stage.file, c.stage.events[event].path, "EventObjects",
                       key.empty() ? "no hot spot: nothing completes it"
                                   : "no hot spot with the key \"" + key + "\": nothing completes it");
    }
    return out;
}

// Items used up when it fires: `id` when `deleted`.
void Take(RuleContext& c, EventRule& rule, bool deleted, const std::string& id) {
    // An empty id is passed over silently: the makers here hand the same id to Hold, which reports
    // it.
    if (deleted && !id.empty()) rule.itemsTaken.push_back(c.stage.Item(id));
}

void Hold(RuleContext& c, int event, EventRule& rule, const std::string& field, const std::string& id) {
    if (id.empty()) {
        c.findings.Add(c.stage.file, c.stage.events[event].path, field, "names no item: nothing completes it");
        return;
    }
    rule.itemsHeld.push_back(c.stage.Item(id));
}

// --- one maker per event type -------------------------------------------

void MakeTap(RuleContext& c, int event) {
    EventRule rule = EventRule::For(event, "tap");
    rule.hotSpots = SpotsWithKey(c, event, "Tap");
    rule.require = c.stage.events[event].require;
    // To the solver, empty hotSpots means that no touch is needed, so adding the rule without a
    // spot would complete the point for free. MakeUseItem and MakeGameClear hold theirs back for
    // the same reason.
    if (!rule.hotSpots.empty()) c.rules.push_back(rule);
}

// Needs a touch and the held item together. With DeleteOnUse the item stands in both itemsHeld and
// itemsTaken: required before the rule fires, gone afterwards.
void MakeUseItem(RuleContext& c, int event) {
    const EventUseItem& use = PointOf(c, event).EventUseItem;
    EventRule rule = EventRule::For(event, "use " + use.TargetItemId);
    rule.hotSpots = SpotsWithKey(c, event, "UseItem");
    rule.require = c.stage.events[event].require;
    Hold(c, event, rule, "EventUseItem", use.TargetItemId);
    Take(c, rule, use.DeleteOnUse, use.TargetItemId);
    if (!rule.hotSpots.empty()) c.rules.push_back(rule);
}

// The item listeners call Done() straight away: RequireEvent plays no part.
void MakeTapItem(RuleContext& c, int event) {
    const EventTapItem& use = PointOf(c, event).EventTapItem;
    EventRule rule = EventRule::For(event, "tap item " + use.TargetItemId);
    Hold(c, event, rule, "EventTapItem", use.TargetItemId);
    Take(c, rule, use.DeleteTargetItem, use.TargetItemId);
    c.rules.push_back(rule);
}

// Both items must be held, but each has its own delete flag, so firing can use up none, one or
// both.
void MakeUseItemOneWay(RuleContext& c, int event) {
    const EventUseItemOneWay& use = PointOf(c, event).EventUseItemOneWay;
    EventRule rule = EventRule::For(event, "use " + use.SelectItemId + " on " + use.TargetItemId);
    Hold(c, event, rule, "EventUseItemOneWay", use.SelectItemId);
    Hold(c, event, rule, "EventUseItemOneWay", use.TargetItemId);
    Take(c, rule, use.DeleteTargetItem, use.TargetItemId);
    Take(c, rule, use.DeleteSelectItem, use.SelectItemId);
    c.rules.push_back(rule);
}

void MakeUseItemTwoWay(RuleContext& c, int event) {
    const EventUseItemTwoWay& use = PointOf(c, event).EventUseItemTwoWay;
    EventRule rule = EventRule::For(event, "combine " + use.ItemId_1 + " and " + use.ItemId_2);
    Hold(c, event, rule, "EventUseItemTwoWay", use.ItemId_1);
    Hold(c, event, rule, "EventUseItemTwoWay", use.ItemId_2);
    Take(c, rule, use.DeleteItem1, use.ItemId_1);
    Take(c, rule, use.DeleteItem2, use.ItemId_2);
    c.rules.push_back(rule);
}

// Matches the riddle by object identity, not by name, and stores its index in `riddles`. The rule
// asks for that riddle to be solved and sets neither hot spots nor required events.
void MakeRiddle(RuleContext& c, int event) {
    const EventBase* target = PointOf(c, event).EventRiddle.TargetRiddle.Get();
    for (std::size_t r = 0; r < c.riddles.size(); ++r) {
        if (c.riddles[r].riddle != target) continue;
        EventRule rule = EventRule::For(event, "solve " + c.riddles[r].riddle->gameObject().name);
        rule.riddle = static_cast<int>(r);
        c.rules.push_back(rule);
        return;
    }
    c.findings.Add(c.stage.file, c.stage.events[event].path, "EventRiddle", "names no riddle: nothing completes it");
}

void MakeGameClear(RuleContext& c, int event) {
    EventRule rule = EventRule::For(event, "clear");
    rule.clearsGame = true;
    // The empty key accepts every hot spot of the point.
    rule.hotSpots = SpotsWithKey(c, event, "");
    rule.require = c.stage.events[event].require;
    if (!rule.hotSpots.empty()) c.rules.push_back(rule);
}

// An Original point is completed by a script, made below; nothing here.
void MakeOriginal(RuleContext&, int) {}

// MakeEventRules reads this table with at(), which throws for a missing type, so a new EventType
// needs an entry even if its maker does nothing.
const std::map<EventType, TypeMaker>& TypeMakers() {
    static const std::map<EventType, TypeMaker> makers = {
        {EventType::Tap, &MakeTap},
        {EventType::TapItem, &MakeTapItem},
        {EventType::UseItem, &MakeUseItem},
        {EventType::UseItemOneWay, &MakeUseItemOneWay},
        {EventType::UseItemTwoWay, &MakeUseItemTwoWay},
        {EventType::Riddle, &MakeRiddle},
        {EventType::GameClear, &MakeGameClear},
        {EventType::Original, &MakeOriginal},
    };
    return makers;
}

}  // namespace

std::vector<EventRule> MakeEventRules(StageModel& stage, const std::vector<RiddleModel>& riddles,
                                      const std::vector<ItemTemplate>& templates, Findings& findings) {
    std::vector<EventRule> rules;
    RuleContext context{stage, riddles, findings, rules};
    for (std::size_t e = 0; e < stage.events.size(); ++e) {
        const int event = static_cast<int>(e);
        const auto script = ScriptsOnPoints().find(stage.events[e].type);
        // A script registered under the component's type name replaces the EventType maker;
        // running both could give the point a second, wrong way to complete.
        if (script != ScriptsOnPoints().end()) {
            script->second(context, event);
            continue;
        }
        TypeMakers().at(stage.events[e].point->EventType)(context, event);
    }
    for (const ItemTemplate& item : templates) {
        if (item.root == nullptr) continue;
        // Inactive children are included, so a script on a part of the close-up that starts hidden
        // still gets its rule.
        for (EventBase* component : item.root->GetComponentsInChildren<EventBase>(Inactive::Include)) {
            const auto script = ScriptsOnItems().find(component->TypeName());
            if (script != ScriptsOnItems().end()) script->second(context, item, *component);
        }
    }
    // Must come after both passes, since a script on an item may be what completes an Original
    // point.
    for (std::size_t e = 0; e < stage.events.size(); ++e) {
        const EventInfo& info = stage.events[e];
        if (info.point->EventType != EventType::Original) continue;
        bool made = false;
        for (const EventRule& rule : rules) made = made || rule.event == static_cast<int>(e);
        if (!made) findings.Add(stage.file, info.path, "EventType", "Original, but no stage script completes it");
    }
    return rules;
}

}  // namespace kagi
