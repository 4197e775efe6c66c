#pragma once
// Base of the controls (Button, Toggle, Slider): whether the player can use
// it, and its look by state. The target graphic is tinted normalColor,
// pressedColor while a pointer holds it down, or disabledColor when it is
// not interactable (its own flag off, its component disabled, or a
// CanvasGroup above it with interactable off). A control that is not
// interactable still takes pointer hits (it hides what lies beneath) but
// ignores them.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace kagi {

class CanvasGroup;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  ///< tinted by state; defaults to a Graphic on the same object
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// True when the player can use it now: interactable, enabled, active, and
    /// no CanvasGroup on it or above it has interactable off.
    bool IsInteractable() const;
    /// True while a pointer that went down on it is held.
    bool IsPressed() const { return pressed_; }
    /// Number of times player input acted on it (clicks taken, value changes begun).
    int AcceptedInputs() const { return acceptedInputs_; }
    /// The scene-data bindings this control runs when used.
    virtual std::vector<const MethodCall*> Bindings() const { return {}; }

    /// Takes a Graphic of the same object as target when none is set.
    void Awake() override;
    /// Applies the state tint (follows interactable flags and groups every frame).
    void Update() override;
    /// Drops a press in progress.
    void OnDisable() override;
    /// Starts a press when interactable.
    void OnPointerDown(const PointerEvent& event) override;
    /// Ends the press.
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    /// Records that player input acted on the control.
    void CountInput() { ++acceptedInputs_; }
    /// Applies the state tint to the target graphic.
    void ApplyTint();

private:
    /// The CanvasGroups on this object and its ancestors, nearest first. Kept
    /// while the world's structure version holds (a group added, destroyed or
    /// re-parented bumps it); their flags are read live.
    const std::vector<const CanvasGroup*>& GroupsAbove() const;

    bool pressed_ = false;
    int acceptedInputs_ = 0;
    mutable std::vector<const CanvasGroup*> groups_;
    mutable unsigned long long groupsVersion_ = ~0ull;
};

/// Pointers to every binding of a list (for Bindings()).
std::vector<const MethodCall*> BindingPointers(const std::vector<MethodCall>& calls);

}  // namespace kagi
