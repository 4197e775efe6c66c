/*
 * Turns presses and drags into a value and places the fill and handle from it. Pointer input goes
 * through MoveTo, which converts a canvas x into a value, and then Set, which code-side writes
 * share but with reporting off. Selectable supplies the pressed state that dragging depends on.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

float Slider::NormalizedValue() const {
    if (maxValue <= minValue) return 0.0f;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float value, bool report) {
    // std::clamp needs low <= high, so the bounds are sorted first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    // An unchanged value neither reports nor touches the visuals, so a drag within one
    // whole-number step stays silent.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (!report) return;
    InvokeAll(onValueChanged, MethodArg(value_));
    // Runs over a copy because an action may add or remove entries in the list while it is being
    // walked.
    const auto actions = onValueChangedActions;
    for (const auto& action : actions) {
        if (action) action(value_);
    }
}

Rect Slider::Track() const {
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (part && part->gameObject().Parent()) return RectTransform::RectOf(*part->gameObject().Parent());
    }
    return RectTransform::RectOf(gameObject());
}

void Slider::MoveTo(Vec2 canvasPoint) {
    const Rect track = Track();
    if (track.w <= 0.0f) return;
    // With a track at x 100, 200 wide, a pointer at 150 gives 0.25; on a range of 0 to 10 that is
    // 2.5.
    const float fraction = Clamp01((canvasPoint.x - track.x) / track.w);
    Set(Lerp(minValue, maxValue, fraction), true);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {n, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both x anchors get the same fraction, so the handle moves without stretching; y anchors
        // are kept.
        handle->SetAnchors({n, handle->AnchorMin().y}, {n, handle->AnchorMax().y});
    }
}

void Slider::MakeHandleHittable() const {
    const RectTransform* handle = handleRect.Get();
    if (!handle) return;
    if (Graphic* graphic = handle->gameObject().GetComponent<Graphic>()) graphic->raycastTarget = true;
}

bool Slider::OnHandle(const PointerEvent& event) const {
    const RectTransform* handle = handleRect.Get();
    if (!handle) return false;
    for (const GameObject* o = event.target.Get(); o; o = o->Parent()) {
        if (o == &handle->gameObject()) return true;
    }
    return false;
}

void Slider::Awake() {
    Selectable::Awake();
    MakeHandleHittable();
    Set(value_, false);  // clamps a value from scene data
    // Needed besides Set, which returns before placing anything when the scene value was already
    // valid.
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();  // follows values written by the driver or scene data
    MakeHandleHittable();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    CountInput();
    grabOffset_ = 0.0f;
    if (OnHandle(event)) {
        // Handle centre at 300 and pointer at 312 store 12; a drag to 350 then aims at 338, so the
        // handle does not jump.
        grabOffset_ = event.position.x - RectTransform::RectOf(handleRect->gameObject()).Center().x;
        return;  // grabbed where it is: the value stays
    }
    MoveTo(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    // A press refused by Selectable::OnPointerDown, or dropped by OnDisable, leaves IsPressed
    // false and its drags do nothing.
    if (!IsInteractable() || !IsPressed()) return;
    MoveTo({event.position.x - grabOffset_, event.position.y});
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    // "value" is bound to value_ directly and bypasses Set, which is why Awake clamps it and
    // Update places the visuals again.
    t.Inherits<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property("normalizedValue", [](Slider& s) { return s.NormalizedValue(); });
}

}  // namespace kagi
