#pragma once
// The ball riddle of the first classroom: a row of balls, each a dial. The
// first three balls (dials 0 to 2) cycle through pictures (a pattern on the
// ball), the others (dials 3 and above) through tints of one picture. A
// touch on a ball's hot spot moves it to its next picture or colour,
// wrapping at the end of its list; the riddle is solved when the dial
// values, written in decimal one after the other, spell CorrectValue.

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "stage/EventMatchValues.h"

namespace kagi {

class Classroom1RiddleBalls : public EventMatchValues {
public:
    /// Dials that show a picture: 0 up to, not including, this one.
    static constexpr int PICTURE_DIALS = 3;

    /// The display of each dial. Scene data.
    std::vector<Handle<Image>> Images;
    /// Pictures of dials 0, 1 and 2; value v shows picture v. Scene data.
    std::vector<Asset<Sprite>> Sprites;
    /// Tints of dials 3 and above; value v shows colour v. Scene data.
    std::vector<Color> Colors;

    /// Shows dial `index` by its value: picture Sprites[v] for dials 0 to 2,
    /// colour Colors[v] for the others (nothing for a value with no entry).
    void VisualUpdate(int index);

    /// Ignored while disabled; otherwise plays the tap sound, advances dial
    /// obj.Index (wrapping at its list's length), shows it and checks the value.
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<Classroom1RiddleBalls>& t);

protected:
    /// Sets every dial to the solution's value and shows it.
    bool ShowSolvedFaces() override;

private:
    /// Number of values of dial `index`: pictures for the first three, colours after.
    std::size_t DialLimit(int index) const;
};

}  // namespace kagi
