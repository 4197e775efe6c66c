/*
 * Keeps one number per turning object and derives the object's rotation from that number alone. A
 * touch raises the number, ShowDial turns the object to match, and the inherited CheckValue then
 * calls IsCorrect. The class derives straight from EventRiddle, so it holds its own value list and
 * uses JoinValues and SplitValues to go between that list and CorrectValue.
 */
#include "stage/Classroom1RiddleBookshelf.h"

#include <optional>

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
    // Stored before ShowDial runs, because ShowDial reads the value back from CurrentValues.
    CurrentValues[static_cast<std::size_t>(i)] = v;
    ShowDial(static_cast<std::size_t>(i));
    CheckValue();
}

void Classroom1RiddleBookshelf::ShowDial(std::size_t i) {
    if (i >= RotateObjects.size() || i >= CurrentValues.size()) return;
    if (GameObject* object = RotateObjects[i].Get()) {
        // The angle is computed afresh from the value, so rounding cannot build up over many
        // touches: value 3 gives 3 × 45 = 135 degrees.
        const float step = 360.0f / static_cast<float>(DivideValue);
        object->transform.localEulerAngles = Vec3{0.0f, 0.0f, static_cast<float>(CurrentValues[i]) * step};
    }
}

bool Classroom1RiddleBookshelf::ShowSolvedFaces() {
    // With a limit of 8 each dial takes exactly one digit, 0 to 7: "207" fits three dials, while
    // "28" fits no two.
    const std::optional<std::vector<int>> solved = SplitValues(CorrectValue,
                                                               std::vector<std::size_t>(CurrentValues.size(),
                                                                                        DivideValue));
    if (!solved) return false;
    CurrentValues = *solved;
    for (std::size_t i = 0; i < CurrentValues.size(); ++i) ShowDial(i);
    return true;
}

void Classroom1RiddleBookshelf::Describe(TypeBuilder<Classroom1RiddleBookshelf>& t) {
    t.Inherits<EventRiddle>()
        .Field("RotateObjects", &Classroom1RiddleBookshelf::RotateObjects)
        .Field("CurrentValues", &Classroom1RiddleBookshelf::CurrentValues)
        .Field("CorrectValue", &Classroom1RiddleBookshelf::CorrectValue)
        .Property("CurrentValue", [](Classroom1RiddleBookshelf& r) { return r.CurrentValue(); });
}

}  // namespace kagi
