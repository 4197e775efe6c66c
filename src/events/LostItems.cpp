/*
 * Finds items that a done event gave but that are no longer held although no done event used them
 * up. Of() reduces an event point to a rule of what it gives and uses, and Find() weighs a list of
 * such rules against the held items. Of() copies the script uses declared so far, so
 * DeclareScriptUse() must run before it.
 */
#include "events/LostItems.h"

#include <algorithm>
#include <utility>

#include "events/EventPoint.h"

namespace kagi {
namespace {

// Built on first call, so the list exists however early a declaration comes.
std::vector<std::pair<std::string, std::string>>& ScriptUses() {
    static std::vector<std::pair<std::string, std::string>> uses;
    return uses;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

LostItems::Point LostItems::Of(const EventPoint& point, bool done) {
    Point rule;
    rule.id = point.EventId();
    rule.done = done;
    if (point.EventResult == kagi::EventResult::GetItem) rule.gives = point.ResultItem.ItemId;
    auto use = [&rule](bool taken, const std::string& item) {
        if (taken && !item.empty()) rule.uses.push_back(item);
    };
    switch (point.EventType) {
        case kagi::EventType::TapItem: use(point.EventTapItem.DeleteTargetItem, point.EventTapItem.TargetItemId); break;
        case kagi::EventType::UseItem:
        // Original points share the UseItem record here, so a scripted point can state its used
        // item in scene data.
        case kagi::EventType::Original: use(point.EventUseItem.DeleteOnUse, point.EventUseItem.TargetItemId); break;
        case kagi::EventType::UseItemOneWay:
            use(point.EventUseItemOneWay.DeleteTargetItem, point.EventUseItemOneWay.TargetItemId);
            use(point.EventUseItemOneWay.DeleteSelectItem, point.EventUseItemOneWay.SelectItemId);
            break;
        case kagi::EventType::UseItemTwoWay:
            use(point.EventUseItemTwoWay.DeleteItem1, point.EventUseItemTwoWay.ItemId_1);
            use(point.EventUseItemTwoWay.DeleteItem2, point.EventUseItemTwoWay.ItemId_2);
            break;
        default: break;
    }
    for (const auto& [event, item] : ScriptUses()) {
        if (event == rule.id) rule.uses.push_back(item);
    }
    return rule;
}

std::vector<std::string> LostItems::Find(const std::vector<Point>& points, const std::vector<std::string>& held) {
    std::vector<std::string> usedUp;
    // An item that an undone point still gives can be obtained again, so it is not lost.
    std::vector<std::string> givenLater;
    for (const Point& point : points) {
        if (point.done) usedUp.insert(usedUp.end(), point.uses.begin(), point.uses.end());
        if (!point.done && !point.gives.empty()) givenLater.push_back(point.gives);
    }
    std::vector<std::string> lost;
    for (const Point& point : points) {
        const std::string& item = point.gives;
        // Say a done point gives a key that is not held. If a done point used it, it is skipped;
        // if its only user is still undone, it is lost. The last test lists an item once even when
        // two done points give it.
        if (!point.done || item.empty() || Contains(held, item) || Contains(usedUp, item) ||
            Contains(givenLater, item) || Contains(lost, item)) {
            continue;
        }
        lost.push_back(item);
    }
    return lost;
}

void LostItems::DeclareScriptUse(std::string eventId, std::string itemId) {
    auto& uses = ScriptUses();
    const auto entry = std::make_pair(std::move(eventId), std::move(itemId));
    // Repeating a declaration has no effect, so callers may declare again on every scene start.
    if (std::find(uses.begin(), uses.end(), entry) == uses.end()) uses.push_back(entry);
}

}  // namespace kagi
