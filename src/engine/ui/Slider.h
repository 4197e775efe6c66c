#pragma once
// A horizontal slider, left (minValue) to right (maxValue). A pointer going
// down on it moves the value to the pointer, and dragging moves it along;
// a pointer going down on the handle grabs it where it is instead (the value
// stays, and a drag moves it by as much as the pointer moves). The handle is
// part of the slider: its graphic always takes hits, so it can be grabbed
// anywhere on it, also where it reaches past the track's ends;
// each change made by the player reports through the scene-data bindings
// `onValueChanged`, then the code-side `onValueChangedActions`, with the new
// value. Values set by code (SetValue, SetValueWithoutNotify, scene data)
// report nothing.
//
// Visuals: fillRect's right anchor and handleRect's horizontal anchors
// follow the normalised value (0 to 1); the track the pointer is measured
// against is the handle's parent rectangle (else the fill's parent, else the
// slider's own rectangle).

#include <functional>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace kagi {

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  ///< values snap to whole numbers
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    std::vector<MethodCall> onValueChanged;  ///< bindings; receive the new value
    std::vector<std::function<void(float)>> onValueChangedActions;

    /// Current value, minValue to maxValue.
    float Value() const { return value_; }
    /// Sets the value (clamped, snapped) without reporting.
    void SetValue(float value) { Set(value, false); }
    /// Same as SetValue: code-set values never report.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction from minValue (0) to maxValue (1).
    float NormalizedValue() const;

    /// Clamps the value from scene data and places fill and handle.
    void Awake() override;
    /// Keeps fill and handle on the value (follows values written by the driver).
    void Update() override;
    /// A player's press: on the handle it grabs the handle; elsewhere the
    /// value jumps to the pointer and reports.
    void OnPointerDown(const PointerEvent& event) override;
    /// A player's drag: the value follows the pointer and reports each change.
    void OnDrag(const PointerEvent& event) override;
    /// The onValueChanged bindings.
    std::vector<const MethodCall*> Bindings() const override { return BindingPointers(onValueChanged); }

    static void Describe(TypeBuilder<Slider>& t);

private:
    void Set(float value, bool report);
    void MoveTo(Vec2 canvasPoint);
    Rect Track() const;
    void UpdateVisuals();
    void MakeHandleHittable() const;
    bool OnHandle(const PointerEvent& event) const;

    float value_ = 0.0f;
    float grabOffset_ = 0.0f;  ///< canvas units from the handle's centre to the pointer that grabbed it
};

}  // namespace kagi
