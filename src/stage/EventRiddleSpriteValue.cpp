/*
 * Turns a touch into a new number for one dial, puts the matching picture into that dial's image
 * and leaves the solving to the base class. CurrentValues is the state that the touch, the drawing
 * and the comparison share. Showing the solution runs the other way: CorrectValue is split back
 * into numbers, which replace CurrentValues and are drawn without a check.
 */
#include "stage/EventRiddleSpriteValue.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "stage/EventMatchValues.h"

namespace kagi {

std::string EventRiddleSpriteValue::CurrentValue() const { return JoinValues(CurrentValues); }

bool EventRiddleSpriteValue::IsCorrect() { return CurrentValue() == CorrectValue; }

void EventRiddleSpriteValue::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    // Must come before TurnedValue, which has no value to wrap to when the count is 0.
    if (Sprites.empty()) {
        Log::Error(gameObject().Path() + ": EventRiddleSpriteValue: the dials have no pictures");
        return;
    }
    if (!IsDial(obj, CurrentValues.size())) return;
    PlayTapSound();
    const std::size_t i = static_cast<std::size_t>(obj.Index);
    CurrentValues[i] = TurnedValue(obj, CurrentValues[i], Sprites.size());
    // Drawn before the check, because a match runs the OnCorrect listeners at once and they should
    // find the last picture in place.
    ShowDial(i);
    CheckValue();
}

void EventRiddleSpriteValue::ShowDial(std::size_t i) {
    const int v = CurrentValues[i];
    // With 4 sprites, -1 and 4 both leave the image as it was.
    if (v < 0 || static_cast<std::size_t>(v) >= Sprites.size()) return;
    if (Image* display = i < Images.size() ? Images[i].Get() : nullptr) {
        display->sprite = Sprites[static_cast<std::size_t>(v)];
    } else {
        Log::Error(gameObject().Path() + ": EventRiddleSpriteValue: dial " + std::to_string(i) + " has no image");
    }
}

bool EventRiddleSpriteValue::ShowSolvedFaces() {
    // Passes one picture count per dial: 3 dials and 10 sprites give {10, 10, 10}.
    const std::optional<std::vector<int>> solved = SplitValues(CorrectValue,
                                                               std::vector<std::size_t>(CurrentValues.size(),
                                                                                        Sprites.size()));
    if (!solved) return false;
    CurrentValues = *solved;
    for (std::size_t i = 0; i < CurrentValues.size(); ++i) ShowDial(i);
    return true;
}

void EventRiddleSpriteValue::Describe(TypeBuilder<EventRiddleSpriteValue>& t) {
    t.Inherits<EventRiddle>()
        .Field("Sprites", &EventRiddleSpriteValue::Sprites)
        .Field("Images", &EventRiddleSpriteValue::Images)
        .Field("CurrentValues", &EventRiddleSpriteValue::CurrentValues)
        .Field("CorrectValue", &EventRiddleSpriteValue::CorrectValue)
        .Property("CurrentValue", [](EventRiddleSpriteValue& r) { return r.CurrentValue(); });
}

}  // namespace kagi
