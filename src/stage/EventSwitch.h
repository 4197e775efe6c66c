#pragma once
// An on/off switch (a light switch, a tap). It reacts to the release of a
// touch, not to the finger going down: releasing on the hot spot keyed "on"
// turns it on, on the one keyed "off" turns it off. TargetObjects are shown
// only while it is On, and of its own hot spots only the one that leads to
// the other state is shown ("off" while on, "on" while off). A release that
// changes it plays SoundName, if the scene data names one (none by default).
//
// At start the scene is made to match SwitchState. With KeepState the state
// a release leaves is kept with the player's progress (data/KeptStateCsv.h,
// keyed by the switch's object path), saved in the next frame, so that
// switches flipped by one touch (a light and its room's darkness) reach the
// disk in one step; a later start takes it instead of the scene data's.
// Without KeepState (the default) nothing is saved.

#include <vector>

#include <string>

#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"

namespace kagi {

class EventSwitch : public EventBase {
public:
    enum class Switch { On = 0, Off = 1 };

    /// Shown only while On. Scene data; empty on creation.
    std::vector<ObjectHandle> TargetObjects;
    /// The current state; On unless the scene data sets another.
    Switch SwitchState = Switch::On;
    /// Clip of the sound manager played when a release changes the state;
    /// empty (on creation): no sound. Scene data.
    std::string SoundName;
    /// Whether the state survives Continue (see above); false on creation. Scene data.
    bool KeepState = false;

    /// Shows TargetObjects exactly when `s` is On; shows each of the
    /// switch's own hot spots exactly when its Key is "off" (s On) or "on"
    /// (s Off), every one hidden for another value; stores `s`.
    void SetSwitch(Switch s);

    /// SetSwitch(SwitchState), or the kept state with KeepState when one is
    /// saved (an unreadable one warns and keeps SwitchState).
    void InitOnStart() override;
    /// "on" turns an Off switch on; then "off" turns an On switch off; a
    /// change plays SoundName when it is set and, with KeepState, is saved.
    void OnTouchUpWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<EventSwitch>& t);

private:
    /// Saves the progress in the next frame.
    static Routine SaveNextFrame();
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventSwitch::Switch, On, Off)
