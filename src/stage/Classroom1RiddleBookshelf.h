#pragma once
// The bookshelf riddle of the first classroom: objects on the shelf (book
// ends, a globe's arrow) that turn in steps of 45 degrees. Each is a dial
// of eight positions; a touch turns it one step further (7 goes back to 0)
// and sets its rotation outright to value × 45 degrees. The riddle is
// solved when the dial values, in decimal one after the other, spell
// CorrectValue.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "stage/EventRiddle.h"

namespace kagi {

class Classroom1RiddleBookshelf : public EventRiddle {
public:
    /// Positions per dial, 360 / DivideValue degrees apart.
    static constexpr int DivideValue = 8;

    /// One object per dial, turned to show the dial's value. Scene data.
    std::vector<ObjectHandle> RotateObjects;
    /// Dial values, 0 to DivideValue - 1. Scene data.
    std::vector<int> CurrentValues;
    /// The solution. Empty on creation.
    std::string CorrectValue;

    /// The dial values in decimal, joined without separator (2, 0, 7 give "207").
    std::string CurrentValue() const;

    /// CurrentValue() equals CorrectValue.
    bool IsCorrect() override;
    /// Ignored while disabled; otherwise plays the tap sound, turns dial
    /// obj.Index one step (object's local rotation (0, 0, v × 45)) and checks the value.
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<Classroom1RiddleBookshelf>& t);

protected:
    /// Sets every dial to the solution's value and shows it.
    bool ShowSolvedFaces() override;

private:
    /// Turns object `i` to show dial i's value.
    void ShowDial(std::size_t i);
};

}  // namespace kagi
