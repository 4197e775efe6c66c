#pragma once
// Pointer notifications of the UI and the interfaces that receive them. A
// component receives a notification by implementing the interface; the UI
// system delivers each one to the nearest component implementing it on the
// element hit by the pointer or on one of its ancestors.
//
//   down   when a pointer goes down on the element
//   drag   each time the pointer moves while down (to the element that got the down)
//   up     when the pointer is released (to the element that got the down,
//          wherever the pointer is then)
//   click  after up, when the pointer is released over the same element that got the down
//
// An element that passes its presses on to objects of the world (touch
// detection over a game area, which casts a ray through the press) also
// implements IWorldPressHandler, so that a tool aiming at such an object can
// ask whether a press would reach it.

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace kagi {

struct PointerEvent {
    Vec2 position;        ///< canvas units (of the canvas the pointer went down on)
    Vec2 delta;           ///< canvas units moved since the previous notification of this press
    Vec2 pressPosition;   ///< canvas units where the pointer went down
    Vec2 screenPosition;  ///< surface pixels (window pixels), for screen-space users
    int pointerId = 0;    ///< 0 the mouse, finger index + 1 for touches
    ObjectHandle target;  ///< the element hit when the pointer went down (null when it hit none)
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// A pointer went down on the element (or a descendant without its own handler).
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down on the element was released, wherever it is.
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer that went down on the element moved.
    virtual void OnDrag(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// The pointer went down and was released over the element.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IWorldPressHandler {
public:
    virtual ~IWorldPressHandler() = default;
    /// The objects a press at `canvasPoint` (canvas units of the element's
    /// canvas) would be passed on to, in the order they would get it, as the
    /// world stands now; whether presses are accepted at the moment (input
    /// switched off, the handler disabled) plays no part.
    virtual std::vector<GameObject*> ObjectsPressedAt(Vec2 canvasPoint) = 0;
};

/// The component a notification of interface I for the element `element`
/// goes to: the nearest one on it or an ancestor that implements I and is
/// active and enabled; null when there is none.
template <class I>
Component* PointerHandlerOf(GameObject* element) {
    for (GameObject* o = element; o; o = o->Parent()) {
        for (const auto& slot : o->ComponentSlots()) {
            if (slot->IsDestroyed() || !slot->IsActiveAndEnabled()) continue;
            if (dynamic_cast<I*>(slot.get())) return slot.get();
        }
    }
    return nullptr;
}

}  // namespace kagi
