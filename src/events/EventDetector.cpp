/*
 * Turns pointer notifications into calls on hot spots. A press passes AcceptsTouch, is resolved by
 * HotSpotsAt with a camera ray, and reaches each spot found as Touch; the components touched are
 * kept in TouchedObjects. Drag and PointerUp read that list through Touched and make no cast of
 * their own, so they reach what was pressed even when the pointer has since moved off it.
 */
#include "events/EventDetector.h"

#include "app/GameManager.h"
#include "core/Listeners.h"
#include "events/EventObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {

namespace {

// The first component of `object` implementing IEventHandler, or null.
Component* HandlerComponent(const GameObject& object) {
    // Slots are tried in order and the first live match wins, so a second handler on the same
    // object gets no touch.
    for (const auto& slot : object.ComponentSlots()) {
        if (slot->IsDestroyed()) continue;
        if (dynamic_cast<IEventHandler*>(slot.get()) != nullptr) return slot.get();
    }
    return nullptr;
}

}  // namespace

bool EventDetector::AcceptsTouch() const { return IsEnable() && GameManager::PlayerInputOn(); }

Camera* EventDetector::CastCamera() {
    // An empty handle leads to the main camera, which is looked up anew on each call; only the
    // warning is limited to one.
    if (Camera* camera = CurrentCamera.Get()) return camera;
    Camera* fallback = Camera::Main(world());
    if (!warnedNoCamera_) {
        warnedNoCamera_ = true;
        Log::Warning(gameObject().Path() + ": EventDetector.CurrentCamera is not set; " +
                     (fallback ? "using the main camera" : "there is no camera, touches find nothing"));
    }
    return fallback;
}

std::vector<Component*> EventDetector::HotSpotsAt(Vec2 point) {
    std::vector<Component*> spots;
    Camera* camera = CastCamera();
    if (camera == nullptr) return spots;
    const Ray ray = camera->ScreenPointToRay(point);
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(world(), ray, Physics2D::UNLIMITED, EnableLayer)) {
        // Each hit is judged on its own. A collider whose object has no handler adds nothing and
        // does not stop the hits behind it.
        if (hit.collider == nullptr || !IsAlive(hit.collider)) continue;
        if (Component* component = HandlerComponent(hit.collider->gameObject())) spots.push_back(component);
    }
    return spots;
}

void EventDetector::PointerDown(Vec3 point) {
    if (!AcceptsTouch()) return;
    // Handles: a touched hot spot may destroy the hot spots hit after it.
    std::vector<Handle<Component>> spots;
    for (Component* spot : HotSpotsAt({point.x, point.y})) spots.emplace_back(spot);
    bool touchedAny = false;
    for (const Handle<Component>& handle : spots) {
        Component* component = handle.Get();
        if (component == nullptr) continue;
        // Set before Touch(), so that listeners run by this touch can already read where it went
        // down.
        if (auto* spot = dynamic_cast<EventObject*>(component)) spot->TouchPoint = {point.x, point.y};
        dynamic_cast<IEventHandler*>(component)->Touch();
        TouchedObjects.emplace_back(component);
        touchedAny = true;
    }
    // A press refused by AcceptsTouch returned earlier and does not count as a miss.
    if (!touchedAny) RunListeners(onMissed);
}

std::vector<GameObject*> EventDetector::ObjectsPressedAt(Vec2 canvasPoint) {
    std::vector<GameObject*> objects;
    // Shares the cast with PointerDown, so both agree on what lies under a point.
    for (Component* spot : HotSpotsAt(canvasPoint)) objects.push_back(&spot->gameObject());
    return objects;
}

void EventDetector::PointerUp() {
    // The list is taken first: a hot spot released here may start a new touch.
    const std::vector<IEventHandler*> touched = Touched();
    TouchedObjects.clear();
    for (IEventHandler* handler : touched) handler->TouchUp();
}

void EventDetector::Drag(Vec2 screenPosition) {
    for (IEventHandler* handler : Touched()) handler->Moved(screenPosition);
}

std::vector<IEventHandler*> EventDetector::Touched() const {
    std::vector<IEventHandler*> handlers;
    handlers.reserve(TouchedObjects.size());
    for (const Handle<Component>& touched : TouchedObjects) {
        // A destroyed component's handle gives null and is dropped, so the result can be shorter
        // than TouchedObjects.
        if (auto* handler = dynamic_cast<IEventHandler*>(touched.Get())) handlers.push_back(handler);
    }
    return handlers;
}

void EventDetector::OnPointerDown(const PointerEvent& event) {
    PointerDown({event.position.x, event.position.y, 0.0f});
}

void EventDetector::OnPointerUp(const PointerEvent& event) {
    (void)event;
    PointerUp();
}

void EventDetector::OnDrag(const PointerEvent& event) { Drag(event.screenPosition); }

void EventDetector::Describe(TypeBuilder<EventDetector>& t) {
    // TouchedCount counts the live handlers, not the length of the stored list.
    t.Inherits<InterfaceView>()
        .Field("EnableLayer", &EventDetector::EnableLayer)
        .Field("CurrentCamera", &EventDetector::CurrentCamera)
        .Property("TouchedCount", [](EventDetector& d) { return static_cast<int>(d.Touched().size()); })
        .Method("SetIsEnable", &EventDetector::SetIsEnable)
        .Method("PointerUp", &EventDetector::PointerUp);
}

}  // namespace kagi
