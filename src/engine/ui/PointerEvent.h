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

#include "engine/math/Math.h"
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

}  // namespace kagi
