/*
 * Advances one dial per touch, redraws it and lets the inherited check decide whether the riddle
 * is solved. Control runs from OnTouchWithObject through VisualUpdate to CheckValue, which
 * compares the joined CurrentValues with CorrectValue. DialLimit gives the range used for
 * wrapping, drawing and splitting the solution, so the lengths of Sprites and Colors also decide
 * which solutions can be shown.
 */
#include "stage/Classroom1RiddleBalls.h"

#include <optional>

#include "engine/scene/Registry.h"
#include "events/EventObject.h"

namespace kagi {

std::size_t Classroom1RiddleBalls::DialLimit(int index) const {
    return index < PICTURE_DIALS ? Sprites.size() : Colors.size();
}

void Classroom1RiddleBalls::VisualUpdate(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Images.size() ||
        static_cast<std::size_t>(index) >= CurrentValues.size()) {
        return;
    }
    Image* image = Images[static_cast<std::size_t>(index)].Get();
    const int v = CurrentValues[static_cast<std::size_t>(index)];
    if (image == nullptr || v < 0 || static_cast<std::size_t>(v) >= DialLimit(index)) return;
    if (index < PICTURE_DIALS) {
        image->sprite = Sprites[static_cast<std::size_t>(v)];
    } else {
        image->color = Colors[static_cast<std::size_t>(v)];
    }
}

void Classroom1RiddleBalls::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    if (!IsDial(obj, CurrentValues.size()) || !IsDial(obj, Images.size())) return;
    PlayTapSound();
    const int i = obj.Index;
    int v = CurrentValues[static_cast<std::size_t>(i)] + 1;
    // With four sprites, dial 0 goes from 3 to 4, fails the limit and restarts at 0; a negative
    // start value also ends at 0 unless adding one already makes it valid.
    if (v < 0 || static_cast<std::size_t>(v) >= DialLimit(i)) v = 0;
    CurrentValues[static_cast<std::size_t>(i)] = v;
    VisualUpdate(i);
    CheckValue();
}

bool Classroom1RiddleBalls::ShowSolvedFaces() {
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < CurrentValues.size(); ++i) counts.push_back(DialLimit(static_cast<int>(i)));
    const std::optional<std::vector<int>> solved = SplitValues(CorrectValue, counts);
    if (!solved) return false;
    // Assigned only after a full split was found, so a failure leaves the dials as they were.
    CurrentValues = *solved;
    for (std::size_t i = 0; i < CurrentValues.size(); ++i) VisualUpdate(static_cast<int>(i));
    return true;
}

void Classroom1RiddleBalls::Describe(TypeBuilder<Classroom1RiddleBalls>& t) {
    t.Inherits<EventMatchValues>()
        .Field("Images", &Classroom1RiddleBalls::Images)
        .Field("Sprites", &Classroom1RiddleBalls::Sprites)
        .Field("Colors", &Classroom1RiddleBalls::Colors);
}

}  // namespace kagi
