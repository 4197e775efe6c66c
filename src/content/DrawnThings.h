#pragma once
// What the stage file says of the things it draws, checked where the scene
// built from it cannot tell. Each fault is a warning of the stage file, with
// the line, the thing's JSON path and name, and the field, as the stage
// reader tells its own:
//
//   changes   a thing that follows an event (an overlay, an item lying
//             there) and names the other views that draw what it changes
//             (drawnIn): each of those views holds a thing following the
//             same event (shown, or hidden, once it is done: the wall may
//             show the change its own way)
//   answers   every thing a touch reaches (one with a hot spot) answers it:
//             it opens a view, says something, is a dial or member of a
//             riddle or state (or holds a riddle), or an event takes its
//             touch whenever it comes (no item to select, no event required
//             first) or answers the others with its refusal (refused: a
//             UseItem point's answers a touch before its required events
//             too, a stage script's only one with another item); a Tap
//             point's text is shown once, so it answers later touches only
//             with its refusal or by the thing hiding once it is done
//
//   logged warning: Stages/houkago/stage.json:99: /rooms/0/views/0/things/9 (ClassGoal): says: a touch on it answers nothing, ...

namespace kagi {

class StageBuilder;

/// Logs, as warnings of `stage`'s file, the followers whose change a view
/// that draws them lacks and the things that answer no touch (see above).
void CheckDrawnThings(const StageBuilder& stage);

}  // namespace kagi
