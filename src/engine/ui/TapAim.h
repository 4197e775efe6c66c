#pragma once
// Where a tap aimed at an object by name lands, and whether the object is
// what takes it there: for the driver's `tap-object` and for the soak
// player, which picks only objects a tap would reach.
//
// A tap aims at the centre of the object: of its rectangle, else of its 2D
// collider's bounds as the main camera shows them on the reference canvas.
// The object takes the tap when the element the UI would hit there is the
// object or lies inside it, or its press goes to the same component as one
// on the object would (a label on its button), or when the element's press
// goes to a handler that passes presses on to the world
// (IWorldPressHandler) and the object is among those it reaches there: a
// hot spot under touch detection. An element
// drawn over it (an open close-up, a dialog, a fade) takes the tap instead.
// Only what lies where is looked at: a control that ignores input at the
// moment (input off, a locked view) still takes its tap.
//
// The flattened UI is kept between calls and brought up to date at each
// (UiScene), so aiming at many objects in one frame is cheap.

#include <string>

#include "engine/math/Math.h"
#include "engine/ui/UiScene.h"

namespace kagi {

class Engine;
class GameObject;

class TapAim {
public:
    explicit TapAim(Engine& engine) : engine_(engine) {}

    /// Surface pixels of a point of the 1080 x 1920 reference canvas.
    Vec2 ReferencePoint(Vec2 canvasPoint) const;
    /// Surface pixels of the centre of `object`; false with `error` set when
    /// it has neither a RectTransform nor a Collider2D to aim at.
    bool CentreOf(GameObject& object, Vec2& screen, std::string& error) const;
    /// Whether `screen` lies on the drawn area of the canvas that shows
    /// `object` (the reference canvas for objects of the world): a point
    /// beside it, such as a hot spot scrolled out of view, is no tap a player
    /// can make.
    bool OnCanvas(GameObject& object, Vec2 screen) const;
    /// "" when a tap at the centre of `object` lands on the drawn canvas and
    /// `object` takes it; otherwise why not, naming what takes the touch
    /// there (surface pixels in the text).
    std::string WhyTapMisses(GameObject& object);
    /// A point for messages: "(x, y)", without trailing zeros.
    static std::string Describe(Vec2 p);

private:
    /// "" when `object` takes a press at `screen`; otherwise what does.
    std::string TakerOtherThan(GameObject& object, Vec2 screen);

    Engine& engine_;
    UiScene scene_;
};

}  // namespace kagi
