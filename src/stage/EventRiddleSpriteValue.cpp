#include "stage/EventRiddleSpriteValue.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "stage/EventMatchValues.h"

namespace kagi {

std::string EventRiddleSpriteValue::CurrentValue() const { return JoinValues(CurrentValues); }

bool EventRiddleSpriteValue::IsCorrect() { return CurrentValue() == CorrectValue; }

void EventRiddleSpriteValue::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    if (Sprites.empty()) {
        Log::Error(gameObject().Path() + ": EventRiddleSpriteValue: the dials have no pictures");
        return;
    }
    if (!IsDial(obj, CurrentValues.size())) return;
    PlayTapSound();
    const std::size_t i = static_cast<std::size_t>(obj.Index);
    const int v = TurnedValue(obj, CurrentValues[i], Sprites.size());
    if (Image* display = i < Images.size() ? Images[i].Get() : nullptr) {
        display->sprite = Sprites[v];
    } else {
        Log::Error(gameObject().Path() + ": EventRiddleSpriteValue: dial " + std::to_string(i) + " has no image");
    }
    CurrentValues[i] = v;
    CheckValue();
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
