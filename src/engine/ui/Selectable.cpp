/*
 * Decides whether a control accepts input and tints its target graphic to match. Pointer down and
 * up only change the pressed flag and then call ApplyTint, which works out the colour afresh from
 * that flag and IsInteractable. Update does the same, so a changed flag or CanvasGroup shows
 * without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace kagi {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const CanvasGroup* group : GroupsAbove()) {
        if (group->Enabled() && !group->interactable) return false;
    }
    return true;
}

const std::vector<const CanvasGroup*>& Selectable::GroupsAbove() const {
    const unsigned long long version = world().StructureVersion();
    // The list holds raw pointers, so it may be reused only while the version stands still.
    // groupsVersion_ starts at ~0ull to make the first call fill it.
    if (groupsVersion_ == version) return groups_;
    groups_.clear();
    for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>()) groups_.push_back(group);
    }
    groupsVersion_ = version;
    return groups_;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(gameObject().GetComponent<Graphic>());
    ApplyTint();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (!IsInteractable()) {
        graphic->stateTint = disabledColor;
    } else {
        graphic->stateTint = pressed_ ? pressedColor : normalColor;
    }
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // No IsInteractable check here: a press has to end even when the control was switched off
    // while held.
    pressed_ = false;
    ApplyTint();
}

// The pointers aim into `calls` itself and go stale once that vector reallocates or is destroyed.
std::vector<const MethodCall*> BindingPointers(const std::vector<MethodCall>& calls) {
    std::vector<const MethodCall*> out;
    out.reserve(calls.size());
    for (const MethodCall& call : calls) out.push_back(&call);
    return out;
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Property("isInteractable", [](Selectable& s) { return s.IsInteractable(); });
}

}  // namespace kagi
