#pragma once
// A riddle of picture dials: dial i is the hot spot with Index i, the image
// Images[i] and the value CurrentValues[i], an index into Sprites. Each
// touch on a dial advances it to the next picture, wrapping from the last
// back to the first, shows it and checks the value: the numbers of all dials
// joined ("120") against CorrectValue.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "stage/EventRiddle.h"

namespace kagi {

class EventRiddleSpriteValue : public EventRiddle {
public:
    std::vector<Asset<Sprite>> Sprites;  ///< the pictures every dial cycles through (scene data)
    std::vector<Handle<Image>> Images;   ///< display of each dial (scene data)
    std::vector<int> CurrentValues;      ///< the dial values (scene data)
    std::string CorrectValue;            ///< the solution (scene data); empty on creation

    /// The dial values joined: 1, 2, 0 give "120".
    std::string CurrentValue() const;
    /// CurrentValue() equals CorrectValue.
    bool IsCorrect() override;
    /// While enabled: plays "riddle_tap", advances dial obj.Index (wrapping),
    /// shows its picture, then CheckValue().
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<EventRiddleSpriteValue>& t);

protected:
    /// Sets every dial to the solution's value and shows it.
    bool ShowSolvedFaces() override;

private:
    /// Shows dial `i` by its value; logs an error when it has no image.
    void ShowDial(std::size_t i);
};

}  // namespace kagi
