#pragma once
// A hot spot of a room: an object with a 2D collider on the touch layer and
// this component. It does nothing by itself; it hands every notification of
// the touch detection to the listeners in its six callback lists, which the
// event components append when they connect to their hot spots. Listeners
// run in the order added and are never removed.
//
// `Key` names the hot spot's role ("Tap", "UseItem", "left", "open", "on",
// "set_state", ...) and `Index` its number among like hot spots (a cell of a
// riddle, a state button); listeners compare them, the hot spot never does.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/IEventHandler.h"

namespace kagi {

class EventObject : public Component, public IEventHandler {
public:
    /// The hot spot's role, compared by its listeners. Scene data; empty on creation.
    std::string Key;
    /// The hot spot's number within a group of like hot spots. Scene data; 0 on creation.
    int Index = 0;
    /// Where the latest touch on it went down, in canvas units (set by the
    /// touch detection before it passes the touch on); (0, 0) until the first.
    Vec2 TouchPoint;

    /// Run first on every touch. Empty on creation, as are the other five.
    std::vector<std::function<void()>> onTouch;
    /// Run after onTouch, with this hot spot.
    std::vector<std::function<void(EventObject&)>> onTouchWithObject;
    /// Run first on every release.
    std::vector<std::function<void()>> onTouchUp;
    /// Run after onTouchUp, with this hot spot.
    std::vector<std::function<void(EventObject&)>> onTouchUpWithObject;
    /// Run first on every move, with the finger's position (window pixels).
    std::vector<std::function<void(Vec2)>> onMoved;
    /// Run after onMoved, with the position and this hot spot.
    std::vector<std::function<void(Vec2, EventObject&)>> onMovedWithObject;

    /// Passes the touch on: OnTouch().
    void Touch() override;
    /// Passes the release on: OnTouchUp().
    void TouchUp() override;
    /// Passes the move on: OnMoved(pos).
    void Moved(Vec2 pos) override;

    /// Runs every onTouch listener, then every onTouchWithObject listener with this hot spot.
    virtual void OnTouch();
    /// Runs every onTouchUp listener, then every onTouchUpWithObject listener with this hot spot.
    virtual void OnTouchUp();
    /// Runs every onMoved listener with `pos`, then every onMovedWithObject listener with `pos` and this hot spot.
    virtual void OnMoved(Vec2 pos);

    static void Describe(TypeBuilder<EventObject>& t);
};

}  // namespace kagi
