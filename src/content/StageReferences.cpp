#include "content/StageReferences.h"

#include <algorithm>
#include <set>

#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "events/EventPoint.h"
#include "inventory/ResourcesLoader.h"

namespace kagi {
namespace {

/// Fields of scene data that hold a clip name, whatever the component.
const std::set<std::string>& SoundFields() {
    static const std::set<std::string> fields = {"SoundName", "PlaySoundKey", "BGMName"};
    return fields;
}

void CollectFrom(GameObject& object, const std::string& file, std::vector<SoundUse>& uses) {
    for (const auto& slot : object.ComponentSlots()) {
        if (slot == nullptr || slot->IsDestroyed()) continue;
        for (const TypeInfo* type = slot->Type(); type != nullptr;
             type = type->base) {
            for (const FieldInfo& field : type->fields) {
                if (SoundFields().count(field.name) == 0) continue;
                const nlohmann::json value = field.get(*slot).json;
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
        if (!root->Persistent()) CollectFrom(*root, file, uses);
    }
}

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

void CheckHintRows(const std::vector<std::string>& hintTargets, Findings& findings) {
    HintCsv& hints = HintCsv::GetCsv();
    for (const std::string& id : hintTargets) {
        const Hint* hint = hints.GetById(id);
        if (hint == nullptr || hint->Text.empty()) {
            findings.Add("Data/Hint", id, "", "the hint button can point at " + id + ", which has no hint");
        }
    }
}

void CheckItemResources(const StageModel& stage, Findings& findings) {
    for (const std::string& id : stage.items) {
        const std::string prefab = std::string(ResourcesLoader::PREFABS_ITEM_PATH) + "/" + id;
        const std::string icon = std::string(ResourcesLoader::SPRITE_ITEM_PATH) + "/" + id + "_icon";
        if (!Resources::HasJson(prefab)) {
            findings.Add(stage.file, id, "", "item " + id + " has no close-up template " + prefab);
        }
        if (!Resources::Find(icon, {".png"})) findings.Add(stage.file, id, "", "item " + id + " has no icon " + icon);
    }
}

void CheckSoundNames(const std::vector<SoundUse>& uses, const std::vector<std::string>& clipNames, Findings& findings) {
    for (const SoundUse& use : uses) {
        if (std::find(clipNames.begin(), clipNames.end(), use.name) != clipNames.end()) continue;
        findings.Add(use.file, use.object, use.field, "sound \"" + use.name + "\" has no clip");
    }
}

}  // namespace kagi
