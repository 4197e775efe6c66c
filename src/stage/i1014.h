#pragma once
// The script of item "i1014", on its close-up template object: a picture
// whose colour keeps changing (a colour-changing pen, a mood stone). From
// the moment the close-up shows it, ColorImage takes the colours of Colors
// in turn, one every COLOR_INTERVAL seconds, starting with colour 0 at once
// and wrapping round; it stops when the close-up lets the item go.

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Image.h"

namespace kagi {

class i1014 : public Component {
public:
    static constexpr float COLOR_INTERVAL = 1.5f;  ///< seconds of game time per colour

    /// The colours cycled through. Scene data.
    std::vector<Color> Colors;
    /// The image that is tinted. Scene data.
    Handle<Image> ColorImage;
    /// Next colour to apply; 0 on creation.
    int CurrentColorIndex = 0;

    /// Starts the colour cycle on this object (a warning and no cycle when Colors is empty).
    void Start() override;

    static void Describe(TypeBuilder<i1014>& t);

private:
    /// Applies the next colour, moves the index on (wrapping), waits COLOR_INTERVAL; for ever.
    static Routine CycleColors(Handle<i1014> self);
};

}  // namespace kagi
