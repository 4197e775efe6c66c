#pragma once
// An on/off control. A click switches it (in a ToggleGroup that does not
// allow switching off, a click on the toggle that is on does nothing) and
// reports the change: the scene-data bindings `onValueChanged`, then the
// code-side `onValueChangedActions`, each with the new value. Values set by
// code (SetIsOn, SetIsOnWithoutNotify, scene data) report nothing.
//
// In a group at most one toggle is on: switching one on switches the
// group's other members off. When that happens through a click, all states
// change first, then the toggles switched off report (false), then the
// clicked one (true), so every listener sees the final state.
//
// `graphic` (a check mark) is shown while the toggle is on.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace kagi {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;                 ///< shown while on
    std::vector<MethodCall> onValueChanged;  ///< bindings; receive the new value
    std::vector<std::function<void(bool)>> onValueChangedActions;

    /// Current value.
    bool IsOn() const { return isOn_; }
    /// Sets the value without reporting; switches the group's others off when turned on.
    void SetIsOn(bool on) { Set(on, false); }
    /// Same as SetIsOn: code-set values never report.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    /// The group it belongs to, or null.
    ToggleGroup* Group() const { return group_.Get(); }
    /// Moves it into `group` (null: none).
    void SetGroup(ToggleGroup* group);

    /// A player's click: switches and reports (see the header comment).
    void OnPointerClick(const PointerEvent& event) override;
    /// The onValueChanged bindings.
    std::vector<const MethodCall*> Bindings() const override { return BindingPointers(onValueChanged); }
    /// Joins its group.
    void OnEnable() override;
    /// Leaves its group.
    void OnDisable() override;
    /// Shows the graphic while on (follows values written by scene data and the driver).
    void Update() override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    friend class ToggleGroup;
    void Set(bool on, bool report);
    void Report();
    void ShowGraphic();

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

}  // namespace kagi
