/*
 * Keeps a two-state switch, the objects it controls and its own hot spots in agreement. Both the
 * start and a release apply the state through SetSwitch; only a release that changes something
 * goes on to record the state, schedule a save and play the sound.
 */
#include "stage/EventSwitch.h"

#include <optional>

#include "app/SoundManager.h"
#include "core/SceneObjects.h"
#include "data/KeptStateCsv.h"
#include "data/ProgressSave.h"
#include "engine/log/Log.h"
#include "engine/scene/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "events/EventObject.h"

namespace kagi {
namespace {

/// Whether the hot spot keyed `key` is shown in state `s`: only the way to the other state.
bool ShowsHotSpot(EventSwitch::Switch s, const std::string& key) {
    switch (s) {
        case EventSwitch::Switch::On: return key == "off";
        case EventSwitch::Switch::Off: return key == "on";
    }
    return false;
}

}  // namespace

void EventSwitch::SetSwitch(Switch s) {
    SetAllActive(TargetObjects, s == Switch::On);
    for (const Handle<EventObject>& handle : EventObjects) {
        // Works on the hot spot's whole game object and skips handles that resolve to nothing. A
        // spot with a key other than "on" or "off" is hidden in both states.
        if (EventObject* spot = handle.Get()) spot->gameObject().SetActive(ShowsHotSpot(s, spot->Key));
    }
    SwitchState = s;
}

void EventSwitch::InitOnStart() {
    if (KeepState) {
        if (const std::optional<std::string> kept = KeptStateCsv::GetCsv().Value(gameObject().Path())) {
            // Parsed into a copy, so SwitchState is replaced only after the name was recognised.
            Switch s = SwitchState;
            if (EnumFromName(*kept, s)) {
                SwitchState = s;
            } else {
                Log::Warning(gameObject().Path() + ": EventSwitch: the kept state \"" + *kept +
                             "\" is neither On nor Off; it starts as the scene data says");
            }
        }
    }
    // Runs with or without a kept state, since the scene's objects may not fit SwitchState yet.
    SetSwitch(SwitchState);
}

void EventSwitch::OnTouchUpWithObject(EventObject& obj) {
    const Switch before = SwitchState;
    if (obj.Key == "on" && SwitchState == Switch::Off) SetSwitch(Switch::On);
    if (obj.Key == "off" && SwitchState == Switch::On) SetSwitch(Switch::Off);
    // A release that changed nothing stops here, before the record, the save and the sound.
    if (SwitchState == before) return;
    if (KeepState) {
        // Recorded at once, though saved a frame later, so other switches changed in this frame
        // can add their states before the save runs.
        KeptStateCsv::GetCsv().Keep(gameObject().Path(), EnumName(SwitchState));
        world().StartRoutine(gameObject(), SaveNextFrame());
    }
    if (SoundName.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundName);
}

Routine EventSwitch::SaveNextFrame() {
    co_await NextFrame{};
    ProgressSave::Save();
}

void EventSwitch::Describe(TypeBuilder<EventSwitch>& t) {
    t.Inherits<EventBase>()
        .Field("TargetObjects", &EventSwitch::TargetObjects)
        .Field("SwitchState", &EventSwitch::SwitchState)
        .Field("SoundName", &EventSwitch::SoundName)
        .Field("KeepState", &EventSwitch::KeepState);
}

}  // namespace kagi
