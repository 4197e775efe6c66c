#pragma once
// Driver commands that play the UI like a player, through the real pointer
// path (Engine::InjectInput), so disabled controls, CanvasGroups and covering
// elements behave exactly as they would for a finger:
//
//   tap X Y                   pointer down at the point (canvas units of the
//                             1080 x 1920 reference canvas), one frame, up, one frame
//   tap-object NAME           tap the centre of the active object NAME: its
//                             rectangle, else its 2D collider's bounds as the
//                             main camera shows them; fails, naming what
//                             does, when NAME is not what takes the touch
//                             there (TapAim.h)
//   drag X1 Y1 X2 Y2          down at the first point, moves to the second
//                             over several frames, up
//   press METHOD              click the one active, interactable control bound
//                             to METHOD ("Method" or "Type.Method"); fails when
//                             none or several are, or when the click does not reach it
//   press-label TEXT          click the one active, interactable Button whose
//                             label (a Text below it) reads TEXT
//   screenshot FILE           draws the current frame and writes it as PNG
//   key NAME                  presses a key (SDL's name: Escape, Return, F11,
//                             "AC Back", F2) through the input path, one frame
//   window W H                resizes the window's drawable to W x H pixels as
//                             a player would (headless: the offscreen surface,
//                             up to its capacity), then runs one frame

#include <string>
#include <string_view>
#include <vector>

namespace kagi {

class Driver;
class Engine;
class Selectable;
class World;

/// Number of moves `drag` makes between its two points (one frame after each).
inline constexpr int DRAG_STEPS = 6;
/// Largest side `window` accepts, pixels.
inline constexpr int MAX_WINDOW_SIDE = 16384;

/// Adds the UI commands to `driver`, acting on `engine`.
void InstallUiDriverCommands(Driver& driver, Engine& engine);

/// Active, interactable controls bound to `method` ("Method" or "Type.Method").
std::vector<Selectable*> ControlsBoundTo(World& world, std::string_view method);

}  // namespace kagi
