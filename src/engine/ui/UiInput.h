#pragma once
// Pointer and key input for the canvases (one part of the UiSystem).
//
// Each pointer event (window pixels) is mapped onto the canvases and
// hit-tested top-most first: canvases by descending sortingOrder (later in
// scene order first on ties), then elements in reverse drawing order. An
// element takes a hit when it has an enabled Graphic with raycastTarget over
// the point and no CanvasGroup above it blocks hits (blocksRaycasts off or
// alpha 0); a canvas takes none outside its area. Notifications go to the
// nearest component on the hit element or an ancestor implementing the
// handler (PointerEvent.h). Up goes to the handler that the down found, even
// when the pointer has left it or the handler's object was hidden meanwhile
// (so presses always end); drag goes to the drag handler the down found
// while it is active; click goes to the click handler the down found if the
// release is over an element resolving to the same handler.
//
// Keys: Escape and Return become the key commands Back and Submit, offered
// to IKeyCommandHandler components of the visible screen, top-most first
// (KeyCommand.h).
//
// A pointer that goes down on no element at all is a missed press: it and
// its moves and release go to `onMissedPointer` when set. Scenes normally
// give world-space touch detection a full-screen transparent Image with the
// handlers instead, which then receives the press like any element.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/device/Device.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEvent.h"

namespace kagi {

class Component;
class Engine;
class GameObject;
class UiScene;

class UiInput {
public:
    /// Hit-tests on `scene` (shared with the drawing; it must outlive this object).
    explicit UiInput(UiScene& scene) : scene_(scene) {}

    /// Routes this frame's events (see the header comment).
    void OnInput(Engine& engine, const std::vector<InputEvent>& events);
    /// The element a pointer at `screenPoint` (surface pixels) would hit now, or null.
    GameObject* HitTest(Engine& engine, Vec2 screenPoint);
    /// Receives presses that hit no element, with their moves and release.
    std::function<void(InputEventType, const PointerEvent&)> onMissedPointer;
    /// Key commands (KeyCommand.h) that a handler acted on so far in this
    /// process: a page tells by it whether its back button closed something.
    static std::uint64_t KeyCommandsTaken();
    /// Pixel size of the surface the engine draws on (1080 x 1920 when it has none).
    static PixelSize SurfaceOf(Engine& engine);

private:
    struct Press {
        Handle<Component> down;
        Handle<Component> up;
        Handle<Component> drag;
        Handle<Component> click;
        ObjectHandle target;
        CanvasScaler scaler;
        Vec2 pressPosition;
        Vec2 lastPosition;  ///< canvas units
        bool missed = false;
    };
    void PointerDown(Engine& engine, const InputEvent& e);
    void PointerMove(Engine& engine, const InputEvent& e);
    void PointerUp(Engine& engine, const InputEvent& e);
    /// Offers the key's command (KeyCommand.h) along the key route.
    void KeyDown(Engine& engine, Key key);
    PointerEvent MakeEvent(const Press& press, const InputEvent& e, Vec2 canvasPoint) const;

    UiScene& scene_;
    std::map<int, Press> presses_;  ///< by pointer id
};

}  // namespace kagi
