/*
 * Turns the events that stage scripts complete into EventRules for the solver. Two tables map a
 * script's type name to its maker; a maker checks the scene data its script depends on, then
 * either appends one rule to the context's rules or adds a finding and appends nothing. An event
 * whose data is broken thus stays without a rule from here, instead of getting one that is too
 * easy to meet.
 */
#include "content/StageScriptRules.h"

#include "engine/scene/GameObject.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "stage/e1035.h"
#include "stage/i1013.h"

namespace kagi {
namespace {

void MakeE1030(RuleContext& c, int event) {
    const EventInfo& info = c.stage.events[event];
    const EventUseItem& use = info.point->EventUseItem;
    EventRule rule = EventRule::For(event, "use " + use.TargetItemId);
    for (const int h : c.stage.HotSpotsOf(*info.point)) {
        if (c.stage.hotSpots[h].key == "UseItem") rule.hotSpots.push_back(h);
    }
    rule.require = info.require;
    // An empty hotSpots list means no restriction to the solver, so a rule pushed without a spot
    // would count as enabled from any view.
    if (rule.hotSpots.empty()) {
        c.findings.Add(c.stage.file, info.path, "EventObjects",
                       "no hot spot with the key \"UseItem\": nothing completes it");
        return;
    }
    if (use.TargetItemId.empty()) {
        c.findings.Add(c.stage.file, info.path, "EventUseItem", "names no item: nothing completes it");
        return;
    }
    rule.itemsHeld.push_back(c.stage.Item(use.TargetItemId));
    // Holding and losing the item are separate: without DeleteOnUse the rule still needs it, but
    // its count stays as it was.
    if (use.DeleteOnUse) rule.itemsTaken.push_back(c.stage.Item(use.TargetItemId));
    c.rules.push_back(rule);
}

void MakeE1035(RuleContext& c, int event) {
    const EventInfo& info = c.stage.events[event];
    // The cast is unchecked, so this maker must run only for points whose type is e1035; the key
    // in ScriptsOnPoints ensures that.
    const auto& point = static_cast<const e1035&>(*info.point);
    EventRule rule = EventRule::For(event, "after both");
    // Iterates over addresses so that the finding below can tell which of the two fields is unset.
    for (const auto* linked : {&point.EventPointSetItem1, &point.EventPointSetItem2}) {
        const int e = c.stage.EventOf(linked->Get());
        if (e < 0) {
            c.findings.Add(c.stage.file, info.path,
                           linked == &point.EventPointSetItem1 ? "EventPointSetItem1" : "EventPointSetItem2",
                           "names no event point: nothing completes it");
            // Leaves without pushing the rule: with one event in afterEvents it would complete
            // after that one alone.
            return;
        }
        rule.afterEvents.push_back(e);
    }
    c.rules.push_back(rule);
}

void MakeI1013(RuleContext& c, const ItemTemplate& item, EventBase& script) {
    const std::string where = "Prefabs/Items/" + item.itemId;
    bool keyhole = false;
    for (const auto& handle : script.EventObjects) {
        const EventObject* spot = handle.Get();
        keyhole = keyhole || (spot != nullptr && spot->Key == i1013::KEY && spot->Index == i1013::USE_STATE);
    }
    if (!keyhole) {
        c.findings.Add(where, script.gameObject().Path(), "EventObjects",
                       std::string("no \"") + i1013::KEY + "\" hot spot with Index " +
                           std::to_string(i1013::USE_STATE) + ": " + i1013::EVENT_ID + " is never completed from it");
        return;
    }
    const int event = c.stage.EventById(i1013::EVENT_ID);
    // The index test comes first, since a negative event must not index the list. Id and tag must
    // both match.
    if (event < 0 || c.stage.events[event].point->gameObject().tag != i1013::EVENT_ID) {
        c.findings.Add(where, script.gameObject().Path(), "",
                       std::string("the main scene has no event point named and tagged ") + i1013::EVENT_ID);
        return;
    }
    const EventInfo& info = c.stage.events[event];
    const EventUseItem& use = info.point->EventUseItem;
    if (use.TargetItemId != i1013::KEY_ITEM_ID) {
        c.findings.Add(c.stage.file, info.path, "EventUseItem",
                       "item " + use.TargetItemId + ", but the box is opened with " + i1013::KEY_ITEM_ID +
                           " selected: nothing completes it");
        return;
    }
    EventRule rule = EventRule::For(event, std::string("use ") + i1013::KEY_ITEM_ID + " on " + item.itemId);
    // Requirements are read from the template's script, not from the point's own info.require.
    rule.require = c.stage.EventsOf(script.RequireEvent);
    // No hotSpots are set, as the keyhole lies on the template; holding both items stands in for
    // reaching it.
    rule.itemsHeld = {c.stage.Item(item.itemId), c.stage.Item(i1013::KEY_ITEM_ID)};
    if (use.DeleteOnUse) rule.itemsTaken.push_back(c.stage.Item(use.TargetItemId));
    rule.itemsTaken.push_back(c.stage.Item(i1013::ITEM_ID));
    c.rules.push_back(rule);
}

}  // namespace

const std::map<std::string, std::function<void(RuleContext&, int event)>>& ScriptsOnPoints() {
    static const std::map<std::string, std::function<void(RuleContext&, int)>> makers = {
        {"e1030", &MakeE1030},
        {"e1035", &MakeE1035},
    };
    // The map is built on the first call and lives until the program ends, so callers may keep the
    // reference.
    return makers;
}

const std::map<std::string, std::function<void(RuleContext&, const ItemTemplate&, EventBase& script)>>&
ScriptsOnItems() {
    static const std::map<std::string, std::function<void(RuleContext&, const ItemTemplate&, EventBase&)>> makers = {
        {"i1013", &MakeI1013},
    };
    return makers;
}

}  // namespace kagi
