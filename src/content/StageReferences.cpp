/*
 * Compares the names a stage uses with the tables and resource files that must answer to them:
 * event rows, hints, item templates and icons, and sound clips. The checks do not depend on each
 * other's results; each adds one finding per mismatch and carries on. Only sounds take two steps:
 * CollectSoundNames appends the uses found in a world to a list, which can thus gather several
 * scenes, and CheckSoundNames then compares that list with the clip names.
 */
#include "content/StageReferences.h"

#include <algorithm>
#include <set>

#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "data/ItemCsv.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"
#include "events/EventPoint.h"
#include "stage/EventRiddleTextValue.h"
#include "inventory/ResourcesLoader.h"

namespace kagi {
namespace {

/// Fields of scene data that hold a clip name, whatever the component.
const std::set<std::string>& SoundFields() {
    // Matching goes by field name alone, so a new component is covered without changes here as
    // long as its field has one of these names. A field with a new name must be added.
    static const std::set<std::string> fields = {"SoundName", "PlaySoundKey", "BGMName"};
    return fields;
}

// Visits an object before its children and does not ask whether they are shown, so sounds on
// hidden objects are collected too.
void CollectFrom(GameObject& object, const std::string& file, std::vector<SoundUse>& uses) {
    for (const auto& slot : object.ComponentSlots()) {
        if (slot == nullptr || slot->IsDestroyed()) continue;
        // Climbing the base types also finds a sound field that a component inherits.
        for (const TypeInfo* type = slot->Type(); type != nullptr; type = type->base) {
            for (const FieldInfo& field : type->fields) {
                if (SoundFields().count(field.name) == 0) continue;
                const nlohmann::json value = field.get(*slot).json;
                // An empty name is taken as no sound and never reaches the clip check.
                if (!value.is_string() || value.get<std::string>().empty()) continue;
                uses.push_back({file, object.Path(), field.name, value.get<std::string>()});
            }
        }
    }
    for (GameObject* child : object.Children()) CollectFrom(*child, file, uses);
}

}  // namespace

void CollectSoundNames(World& world, const std::string& file, std::vector<SoundUse>& uses) {
    for (GameObject* root : world.Roots()) {
        // A persistent root is skipped together with everything below it; otherwise its sounds
        // would be listed under `file`.
        if (!root->Persistent()) CollectFrom(*root, file, uses);
    }
}

// Checks both ways: each point of the stage needs a row, and each row needs a point.
void CheckEventRows(const StageModel& stage, Findings& findings) {
    EventCsv& table = EventCsv::GetCsv();
    for (const EventInfo& e : stage.events) {
        if (table.GetEvent(e.id) == nullptr) {
            findings.Add(stage.file, e.path, "", "event point " + e.id + " has no row in \"Event\"");
        }
    }
    // A row that no point completes is never done: the hint button stops at it for good.
    for (const Event& row : table.All()) {
        if (stage.EventById(row.Id) < 0) {
            findings.Add("Data/Event", row.Id, "", "row without an event point: the hint button stops at it");
        }
    }
}

namespace {

// Each id that more than one row of `rows` has, once, in table order.
template <class Record>
std::vector<std::string> TwiceListed(const std::vector<Record>& rows) {
    std::vector<std::string> twice;
    for (const Record& row : rows) {
        // The count includes the row itself, hence more than 1. For ids A, B, A, A the first A
        // counts 3 and is added, B counts 1, and the later A rows are already in `twice`.
        const bool again = std::count_if(rows.begin(), rows.end(), [&](const Record& r) { return r.Id == row.Id; }) > 1;
        if (again && std::find(twice.begin(), twice.end(), row.Id) == twice.end()) twice.push_back(row.Id);
    }
    return twice;
}

}  // namespace

void CheckShippedRows(Findings& findings) {
    const std::vector<Event>& events = EventCsv::GetCsv().All();
    for (const std::string& id : TwiceListed(events)) {
        findings.Add("Data/Event", id, "", "the id " + id + " has more than one row: the game reads only the first");
    }
    for (const std::string& id : TwiceListed(HintCsv::GetCsv().All())) {
        findings.Add("Data/Hint", id, "", "the id " + id + " has more than one row: the game reads only the first");
    }
    for (const Event& row : events) {
        if (row.IsDone)
            findings.Add("Data/Event", row.Id, "IsDone", "shipped done: a new game starts with " + row.Id + " done");
    }
    // A row in the item table means an item held, whatever its other fields say, so its mere
    // presence is reported.
    for (const Item& row : ItemCsv::GetCsv().All()) {
        findings.Add("Data/Item", row.Id, "", "shipped held: a new game starts holding " + row.Id);
    }
}

void CheckHintRows(const std::vector<std::string>& hintTargets, Findings& findings) {
    HintCsv& hints = HintCsv::GetCsv();
    for (const std::string& id : hintTargets) {
        const Hint* hint = hints.GetById(id);
        // A missing row and a row with an empty Text are reported alike.
        if (hint == nullptr || hint->Text.empty()) {
            findings.Add("Data/Hint", id, "", "the hint button can point at " + id + ", which has no hint");
        }
    }
}

namespace {

// The item ids an event point needs the player to select or tap.
std::vector<std::string> NeededItems(const EventPoint& point) {
    // Riddles fall to the default and give no items; CheckHintNudges deals with their answers
    // itself.
    switch (point.EventType) {
        case EventType::TapItem: return {point.EventTapItem.TargetItemId};
        case EventType::UseItem: return {point.EventUseItem.TargetItemId};
        case EventType::UseItemOneWay:
            return {point.EventUseItemOneWay.SelectItemId, point.EventUseItemOneWay.TargetItemId};
        case EventType::UseItemTwoWay: return {point.EventUseItemTwoWay.ItemId_1, point.EventUseItemTwoWay.ItemId_2};
        default: return {};
    }
}

// The names events give item `id` as they hand it out.
std::vector<std::string> NamesOf(const StageModel& stage, const std::string& id) {
    std::vector<std::string> names;
    for (const EventInfo& e : stage.events) {
        if (e.point == nullptr || e.point->EventResult != EventResult::GetItem) continue;
        const ResultItem& item = e.point->ResultItem;
        // Several events can give the same item under different names, and each name counts. Empty
        // names must stay out: a search for an empty string succeeds in any text, so every nudge
        // would seem to give the item away.
        if (item.ItemId == id && !item.ItemName.empty()) names.push_back(item.ItemName);
    }
    return names;
}

}  // namespace

// Looks for the solution of each event inside the first hint text. The search is for the exact
// characters: "42" is found in "room 421", but "Red Key" is not found in "red key".
void CheckHintNudges(const StageModel& stage, Findings& findings) {
    // Shorter answers turn up in ordinary words.
    constexpr std::size_t MIN_ANSWER_CHARACTERS = 2;
    HintCsv& hints = HintCsv::GetCsv();
    for (const EventInfo& e : stage.events) {
        const Hint* hint = hints.GetById(e.id);
        // Without a Text2 there is no separate answer to keep the secret for, so such hints are
        // not checked.
        if (e.point == nullptr || hint == nullptr || hint->Text2.empty()) continue;
        std::vector<std::pair<std::string, std::string>> secrets;  // what, and its text
        if (e.point->EventType == EventType::Riddle) {
            const auto* riddle = dynamic_cast<const EventRiddleTextValue*>(e.point->EventRiddle.TargetRiddle.Get());
            // Counts characters, not bytes: a single kana takes three bytes in UTF-8 but is one
            // character and is skipped, as "7" is, while "42" is checked. Riddles of other classes
            // fail the cast and add no secret. The minimum does not apply to item names.
            if (riddle != nullptr && Utf8::Count(riddle->CorrectValue) >= MIN_ANSWER_CHARACTERS) {
                secrets.emplace_back("its riddle's answer", riddle->CorrectValue);
            }
        }
        for (const std::string& id : NeededItems(*e.point)) {
            for (const std::string& name : NamesOf(stage, id)) secrets.emplace_back("the item it needs", name);
        }
        for (const auto& [what, secret] : secrets) {
            if (hint->Text.find(secret) == std::string::npos) continue;
            findings.Add("Data/Hint", e.id, "Text",
                         "the nudge gives away " + what + " \"" + secret + "\"; keep it for the answer (Text2)");
        }
    }
}

void CheckItemResources(const StageModel& stage, Findings& findings) {
    for (const std::string& id : stage.items) {
        // For the id "lamp" this asks for a template named "lamp" under the prefab path and a
        // picture "lamp_icon.png" under the sprite path. Either can be missing alone, so both are
        // tested.
        const std::string prefab = std::string(ResourcesLoader::PREFABS_ITEM_PATH) + "/" + id;
        const std::string icon = std::string(ResourcesLoader::SPRITE_ITEM_PATH) + "/" + id + "_icon";
        if (!Resources::HasJson(prefab)) {
            findings.Add(stage.file, id, "", "item " + id + " has no close-up template " + prefab);
        }
        if (!Resources::Find(icon, {".png"})) findings.Add(stage.file, id, "", "item " + id + " has no icon " + icon);
    }
}

void CheckSoundNames(const std::vector<SoundUse>& uses, const std::vector<std::string>& clipNames, Findings& findings) {
    // Names must match a clip exactly, including case. A missing clip used in three places gives
    // three findings, each with its own object and field.
    for (const SoundUse& use : uses) {
        if (std::find(clipNames.begin(), clipNames.end(), use.name) != clipNames.end()) continue;
        findings.Add(use.file, use.object, use.field, "sound \"" + use.name + "\" has no clip");
    }
}

}  // namespace kagi
