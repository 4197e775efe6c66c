#pragma once
// Where the hot spots lie: each inside its view's picture, and each with a
// part the player can touch. A part is touchable when, at some scroll
// position of its main view (or in its close-up), it is on screen inside the
// view area and not under an operation button the view shows there. A hot
// spot wholly behind another that opens a view or shows a text on every
// touch, while it shows a text or opens a view itself, is covered too: the
// spot in front is touched first and the busy text window (or the new view)
// takes what the one behind would show.

#include "content/Finding.h"
#include "content/StageModel.h"

namespace kagi {

/// Reports hot spots outside their view's picture, and hot spots that no touch reaches.
void CheckHotSpotPlacement(World& world, const StageModel& stage, Findings& findings);

}  // namespace kagi
