/*
 * Holds the enabled toggles of a group as handles and enforces the one-on rule when a toggle joins
 * or is switched on. State changes made here report nothing; Toggle::Set does the reporting from
 * the list SwitchOthersOff returns.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "engine/ui/Toggle.h"

namespace kagi {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& member : members_) {
        if (Toggle* t = member.Get()) out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

void ToggleGroup::Join(Toggle& toggle) {
    // Drops handles whose toggle is gone, then ignores a repeated join, so a toggle is listed
    // once.
    std::erase_if(members_, [](const Handle<Toggle>& h) { return !h; });
    for (const auto& member : members_) {
        if (member.Get() == &toggle) return;
    }
    // A newcomer that is on gives way to a member already on.
    if (toggle.isOn_ && AnyTogglesOn()) toggle.isOn_ = false;
    members_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    // The state of the leaving toggle is kept, and no other member is switched on in its place.
    std::erase_if(members_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::SwitchOthersOff(const Toggle& keep) {
    std::vector<Toggle*> switched;
    for (Toggle* t : Toggles()) {
        if (t == &keep || !t->isOn_) continue;
        // Written directly, leaving graphics and reports to the caller once every state is final.
        t->isOn_ = false;
        switched.push_back(t);
    }
    return switched;
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace kagi
