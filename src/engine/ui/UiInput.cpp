/*
 * Turns raw input events into calls on the handler components of the UI. A pointer's down event
 * hit-tests the scene and stores a Press under its pointer id, with the handlers found and the
 * scaler of the canvas hit; moves and the release work from that Press, wherever the pointer has
 * gone since. Presses that hit nothing go to onMissedPointer instead, from down to up. Keys need
 * no press: they are offered along the scene's key route until a handler takes the command.
 */
#include "engine/ui/UiInput.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyCommand.h"
#include "engine/ui/UiScene.h"

namespace kagi {
namespace {

// Shared by all UiInput objects, and raised only when a handler accepts a command, not for each
// key pressed.
std::uint64_t g_keyCommandsTaken = 0;  // UiInput::KeyCommandsTaken

template <class I>
I* AsHandler(const Handle<Component>& handle, bool mustBeActive) {
    Component* c = handle.Get();
    if (!c || (mustBeActive && !c->IsActiveAndEnabled())) return nullptr;
    return dynamic_cast<I*>(c);
}

}  // namespace

PixelSize UiInput::SurfaceOf(Engine& engine) {
    Device& device = engine.GetDevice();
    // The renderer's size comes first, as that is the surface drawn to; the window's and then the
    // default resolution stand in when there is none.
    if (device.renderer) return device.renderer->OutputSize();
    if (device.window) return device.window->DrawableSize();
    return {static_cast<int>(Canvas::DEFAULT_RESOLUTION.x), static_cast<int>(Canvas::DEFAULT_RESOLUTION.y)};
}

void UiInput::OnInput(Engine& engine, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::PointerDown: PointerDown(engine, e); break;
            case InputEventType::PointerMove: PointerMove(engine, e); break;
            case InputEventType::PointerUp: PointerUp(engine, e); break;
            case InputEventType::Key: KeyDown(engine, e.key); break;
            default: break;
        }
    }
}

GameObject* UiInput::HitTest(Engine& engine, Vec2 screenPoint) {
    scene_.Refresh(engine.GetWorld());
    return scene_.HitTest(screenPoint, SurfaceOf(engine)).object;
}

PointerEvent UiInput::MakeEvent(const Press& press, const InputEvent& e, Vec2 canvasPoint) const {
    PointerEvent event;
    event.position = canvasPoint;
    // Measured from the press's last position, so callers must build the event before they move
    // lastPosition on. With the last position at x = 100 and the point at x = 130 the delta is 30;
    // on a down event both are equal and it is zero.
    event.delta = canvasPoint - press.lastPosition;
    event.pressPosition = press.pressPosition;
    event.screenPosition = e.position;
    event.pointerId = e.pointerId;
    event.target = press.target;
    return event;
}

void UiInput::PointerDown(Engine& engine, const InputEvent& e) {
    if (presses_.contains(e.pointerId)) {
        // The release of the previous press never arrived: end it here first.
        InputEvent up = e;
        // The copy keeps the new position, so the old press gets its click only if the new touch
        // lies over the same click handler.
        up.type = InputEventType::PointerUp;
        PointerUp(engine, up);
    }
    scene_.Refresh(engine.GetWorld());
    const UiScene::Hit hit = scene_.HitTest(e.position, SurfaceOf(engine));
    Press press;
    press.scaler = hit.scaler;
    press.pressPosition = hit.canvasPoint;
    press.lastPosition = hit.canvasPoint;
    press.target = ObjectHandle(hit.object);
    press.missed = hit.object == nullptr;
    if (!press.missed) {
        press.down.Reset(PointerHandlerOf<IPointerDownHandler>(hit.object));
        press.up.Reset(PointerHandlerOf<IPointerUpHandler>(hit.object));
        press.drag.Reset(PointerHandlerOf<IDragHandler>(hit.object));
        press.click.Reset(PointerHandlerOf<IPointerClickHandler>(hit.object));
    }
    // Stored even when nothing was hit, so that later moves and the release are also reported as
    // missed and not given to an object the pointer slides onto.
    presses_[e.pointerId] = press;
    const PointerEvent event = MakeEvent(press, e, hit.canvasPoint);
    if (press.missed) {
        if (onMissedPointer) onMissedPointer(InputEventType::PointerDown, event);
        return;
    }
    if (auto* handler = AsHandler<IPointerDownHandler>(press.down, true)) handler->OnPointerDown(event);
}

void UiInput::PointerMove(Engine&, const InputEvent& e) {
    auto it = presses_.find(e.pointerId);
    // A move without a press, such as a mouse hovering, is ignored.
    if (it == presses_.end()) return;
    Press& press = it->second;
    const Vec2 point = press.scaler.ToCanvas(e.position);
    const PointerEvent event = MakeEvent(press, e, point);
    press.lastPosition = point;
    if (press.missed) {
        if (onMissedPointer) onMissedPointer(InputEventType::PointerMove, event);
        return;
    }
    if (auto* handler = AsHandler<IDragHandler>(press.drag, true)) handler->OnDrag(event);
}

void UiInput::PointerUp(Engine& engine, const InputEvent& e) {
    auto it = presses_.find(e.pointerId);
    if (it == presses_.end()) return;
    const Press press = it->second;
    // Erased before any callback runs, so the press is already over if a handler causes more
    // input; the copy above keeps its data usable.
    presses_.erase(it);
    const Vec2 point = press.scaler.ToCanvas(e.position);
    const PointerEvent event = MakeEvent(press, e, point);
    if (press.missed) {
        if (onMissedPointer) onMissedPointer(InputEventType::PointerUp, event);
        return;
    }
    // The release is delivered even to a handler disabled during the press, so that it can leave
    // its pressed state. The click below demands an active one, and is looked up after this call
    // because OnPointerUp may disable or destroy it.
    if (auto* handler = AsHandler<IPointerUpHandler>(press.up, false)) handler->OnPointerUp(event);
    auto* click = AsHandler<IPointerClickHandler>(press.click, true);
    if (!click) return;
    // OnPointerUp may have changed the tree, so the scene is refreshed before the second hit test.
    scene_.Refresh(engine.GetWorld());
    GameObject* over = scene_.HitTest(e.position, SurfaceOf(engine)).object;
    // Compares the handling components, not the objects hit: the release may be over a different
    // object than the press, as long as both lead to the same click handler.
    if (over && PointerHandlerOf<IPointerClickHandler>(over) == press.click.Get()) click->OnPointerClick(event);
}

void UiInput::KeyDown(Engine& engine, Key key) {
    const KeyCommand command = KeyCommandOf(key);
    if (command == KeyCommand::None) return;
    scene_.Refresh(engine.GetWorld());
    std::vector<GameObject*> route;
    scene_.KeyRoute(route);
    // Handles first: a handler that acts may change the tree.
    std::vector<Handle<Component>> handlers;
    for (GameObject* object : route) {
        for (const auto& slot : object->ComponentSlots()) {
            if (!slot->IsDestroyed() && dynamic_cast<IKeyCommandHandler*>(slot.get()))
                handlers.emplace_back(slot.get());
        }
    }
    for (const Handle<Component>& handle : handlers) {
        // Checked again for each handle, since an earlier handler may have disabled or destroyed
        // this one even though it declined the command. The first to return true ends the search.
        auto* handler = AsHandler<IKeyCommandHandler>(handle, true);
        if (handler && handler->OnKeyCommand(command)) {
            ++g_keyCommandsTaken;
            return;
        }
    }
}

std::uint64_t UiInput::KeyCommandsTaken() { return g_keyCommandsTaken; }

}  // namespace kagi
