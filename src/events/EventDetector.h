#pragma once
// Touch detection on the game area. Sits on a full-screen UI element over
// the view area (a clear Image that takes pointer hits) and receives its
// pointer notifications. A pointer going down, while the detector is
// enabled and player input is on, casts a 2D ray through the touch point
// and touches every hot spot (a component implementing IEventHandler on a
// hit collider's object), in the cast's order, front-most first. Drags and
// the release go to the hot spots touched since the last release, whether
// or not input is still on: an accepted touch is always followed through.
//
// All pointers share one list: a second finger appends its hot spots, and
// the first release lets go of every hot spot in the list.

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/PointerEvent.h"
#include "events/IEventHandler.h"
#include "screen/InterfaceView.h"

namespace kagi {

class EventDetector : public InterfaceView,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IDragHandler,
                      public IWorldPressHandler {
public:
    /// Layer mask of the touch layer: only colliders on these layers are
    /// found. Scene data; every layer on creation.
    int EnableLayer = Physics2D::ALL_LAYERS;
    /// The camera that shows the views. Scene data; when empty, the world's
    /// main camera is used (with one warning).
    Handle<Camera> CurrentCamera;
    /// The hot spots touched since the last release, in touch order; each
    /// component implements IEventHandler.
    std::vector<Handle<Component>> TouchedObjects;
    /// Run, in the order added, for a touch that was accepted and hit no hot spot.
    std::vector<std::function<void()>> onMissed;

    /// Touches every hot spot under `point` (x, y: a point of the reference
    /// canvas, as the camera takes it; z is ignored), unless the detector is
    /// disabled or player input is off.
    void PointerDown(Vec3 point);
    /// Releases every touched hot spot (TouchUp in list order) and empties the list.
    void PointerUp();
    /// Passes a move to every touched hot spot (Moved in list order); `screenPosition` in window pixels.
    void Drag(Vec2 screenPosition);

    /// PointerDown at the event's canvas position.
    void OnPointerDown(const PointerEvent& event) override;
    /// PointerUp().
    void OnPointerUp(const PointerEvent& event) override;
    /// Drag with the event's screen position.
    void OnDrag(const PointerEvent& event) override;
    /// The hot spots' objects a touch at `canvasPoint` would touch now, in
    /// touch order, whether or not a touch is accepted at the moment.
    std::vector<GameObject*> ObjectsPressedAt(Vec2 canvasPoint) override;

    static void Describe(TypeBuilder<EventDetector>& t);

private:
    /// The camera to cast from, or null (error logged once).
    Camera* CastCamera();
    /// Whether a new touch is accepted now: enabled and player input on.
    bool AcceptsTouch() const;
    /// The hot spots under `point` (canvas units), in the cast's order: the
    /// first component implementing IEventHandler on each hit object.
    std::vector<Component*> HotSpotsAt(Vec2 point);
    /// Live handlers of TouchedObjects, in list order.
    std::vector<IEventHandler*> Touched() const;

    bool warnedNoCamera_ = false;
};

}  // namespace kagi
