#pragma once
// Keeps at most one of its toggles on. Toggles join the group named in
// their `group` field while they are enabled and active. With
// allowSwitchOff false (the default) the player cannot switch the toggle
// that is on off by clicking it; code can.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// Members in the order they joined.
    std::vector<Toggle*> Toggles() const;
    /// Members that are on (at most one).
    std::vector<Toggle*> ActiveToggles() const;
    /// True when a member is on.
    bool AnyTogglesOn() const;
    /// Switches every member off, reporting nothing.
    void SetAllTogglesOff();

    static void Describe(TypeBuilder<ToggleGroup>& t);

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// Switches every member but `keep` off (no reports); returns those that were on.
    std::vector<Toggle*> SwitchOthersOff(const Toggle& keep);

    std::vector<Handle<Toggle>> members_;
};

}  // namespace kagi
