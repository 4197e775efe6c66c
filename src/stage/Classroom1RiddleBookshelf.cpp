#include "stage/Classroom1RiddleBookshelf.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventObject.h"
#include "stage/EventMatchValues.h"

namespace kagi {

std::string Classroom1RiddleBookshelf::CurrentValue() const { return JoinValues(CurrentValues); }

bool Classroom1RiddleBookshelf::IsCorrect() { return CurrentValue() == CorrectValue; }

void Classroom1RiddleBookshelf::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    if (!IsDial(obj, CurrentValues.size()) || !IsDial(obj, RotateObjects.size())) return;
    PlayTapSound();
    const int i = obj.Index;
    int v = CurrentValues[static_cast<std::size_t>(i)] + 1;
    if (v < 0 || v > DivideValue - 1) v = 0;
    CurrentValues[static_cast<std::size_t>(i)] = v;
    if (GameObject* object = RotateObjects[static_cast<std::size_t>(i)].Get()) {
        const float step = 360.0f / static_cast<float>(DivideValue);
        object->transform.localEulerAngles = Vec3{0.0f, 0.0f, static_cast<float>(v) * step};
    }
    CheckValue();
}

void Classroom1RiddleBookshelf::Describe(TypeBuilder<Classroom1RiddleBookshelf>& t) {
    t.Inherits<EventRiddle>()
        .Field("RotateObjects", &Classroom1RiddleBookshelf::RotateObjects)
        .Field("CurrentValues", &Classroom1RiddleBookshelf::CurrentValues)
        .Field("CorrectValue", &Classroom1RiddleBookshelf::CorrectValue)
        .Property("CurrentValue", [](Classroom1RiddleBookshelf& r) { return r.CurrentValue(); });
}

}  // namespace kagi
