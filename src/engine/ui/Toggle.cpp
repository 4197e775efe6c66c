/*
 * Switches a toggle's state and keeps its group, graphic and listeners in step. Clicks and code
 * both go through Set, which changes all states, then the graphics, then reports if asked. Group
 * membership follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Registry.h"
#include "engine/ui/ToggleGroup.h"

namespace kagi {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->Leave(*this);
    group_.Reset(group);
    // A disabled toggle only remembers the group and joins in OnEnable. Join may turn this toggle
    // off, so its state is read afterwards.
    if (group && IsActiveAndEnabled()) {
        group->Join(*this);
        if (isOn_) group->SwitchOthersOff(*this);
    }
}

void Toggle::Set(bool on, bool report) {
    if (isOn_ == on) return;
    isOn_ = on;
    std::vector<Toggle*> switchedOff;
    if (on && Group()) switchedOff = Group()->SwitchOthersOff(*this);
    ShowGraphic();
    for (Toggle* t : switchedOff) t->ShowGraphic();
    if (!report) return;
    for (Toggle* t : switchedOff) t->Report();
    Report();
}

void Toggle::Report() {
    InvokeAll(onValueChanged, MethodArg(isOn_));
    // Iterates over a copy, so an action may add or remove actions while it runs.
    const auto actions = onValueChangedActions;
    for (const auto& action : actions) {
        if (action) action(isOn_);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    ToggleGroup* group = Group();
    if (isOn_ && group && !group->allowSwitchOff) return;
    CountInput();
    Set(!isOn_, true);
}

void Toggle::OnEnable() {
    // Joining comes first because it can switch this toggle off, and the graphic must show the
    // result.
    if (ToggleGroup* group = Group()) group->Join(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = Group()) group->Leave(*this);
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic();
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Inherits<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group_)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace kagi
