/*
 * Finds the surface point at an object's centre and explains in words why a tap there would not
 * reach the object. WhyTapMisses runs the steps in order: CentreOf picks the point, OnCanvas
 * rejects points outside the drawn area, and TakerOtherThan hit-tests the UI. An empty string
 * means the tap arrives; other text is the reason, ready for a message.
 */
#include "engine/ui/TapAim.h"

#include <algorithm>

#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kagi {
namespace {

// Whether `element` is `object` or lies inside it.
bool Within(const GameObject* element, const GameObject& object) {
    for (const GameObject* o = element; o; o = o->Parent()) {
        if (o == &object) return true;
    }
    return false;
}

// The component a press on `element` goes to: its down handler, else its click handler.
Component* PressReceiver(GameObject* element) {
    if (Component* down = PointerHandlerOf<IPointerDownHandler>(element)) return down;
    return PointerHandlerOf<IPointerClickHandler>(element);
}

// Uses the object's whole path, so objects sharing a name under different parents can be told
// apart in messages.
std::string Quoted(const GameObject& object) { return "\"" + object.Path() + "\""; }

std::string Listed(const std::vector<GameObject*>& objects) {
    std::string out;
    for (const GameObject* o : objects) out += (out.empty() ? "" : ", ") + Quoted(*o);
    return out;
}

}  // namespace

std::string TapAim::Describe(Vec2 p) {
    auto number = [](float v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals: 12.500000 becomes 12.5, and 40.000000 becomes "40."
        // before the point is dropped. Zeros ahead of the point survive because the search stops
        // at the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + number(p.x) + ", " + number(p.y) + ")";
}

Vec2 TapAim::ReferencePoint(Vec2 canvasPoint) const {
    return CanvasScaler::Fit(Canvas::DEFAULT_RESOLUTION, UiInput::SurfaceOf(engine_)).ToScreen(canvasPoint);
}

bool TapAim::CentreOf(GameObject& object, Vec2& screen, std::string& error) const {
    const PixelSize surface = UiInput::SurfaceOf(engine_);
    // A RectTransform wins over a collider when an object has both, and its own root canvas sets
    // the scale.
    if (object.GetComponent<RectTransform>()) {
        const Canvas* canvas = Canvas::RootOf(object);
        const Vec2 size = canvas ? canvas->ReferenceResolution() : Canvas::DEFAULT_RESOLUTION;
        screen = CanvasScaler::Fit(size, surface).ToScreen(RectTransform::RectOf(object).Center());
        return true;
    }
    if (const auto* collider = object.GetComponent<Collider2D>()) {
        const Vec2 world = collider->WorldBounds().Center();
        const Camera* camera = Camera::Main(engine_.GetWorld());
        // Camera output is in reference canvas units and still has to be fitted to the surface.
        // Without a main camera the world point is used as canvas coordinates unchanged.
        screen = ReferencePoint(camera ? camera->WorldToScreenPoint(world) : world);
        return true;
    }
    error = "object " + Quoted(object) + " has neither a RectTransform nor a Collider2D to aim at";
    return false;
}

bool TapAim::OnCanvas(GameObject& object, Vec2 screen) const {
    const Canvas* canvas = object.GetComponent<RectTransform>() ? Canvas::RootOf(object) : nullptr;
    const Vec2 size = canvas ? canvas->ReferenceResolution() : Canvas::DEFAULT_RESOLUTION;
    const auto fit = CanvasScaler::Fit(size, UiInput::SurfaceOf(engine_));
    // Both canvas corners are mapped and then sorted per axis, so the test holds whichever way an
    // axis runs. The upper bounds are exclusive: on an area from 0 to 540, x = 540 is already
    // outside.
    const Vec2 a = fit.ToScreen(Vec2{0, 0});
    const Vec2 b = fit.ToScreen(size);
    return screen.x >= std::min(a.x, b.x) && screen.x < std::max(a.x, b.x) && screen.y >= std::min(a.y, b.y) &&
           screen.y < std::max(a.y, b.y);
}

std::string TapAim::WhyTapMisses(GameObject& object) {
    Vec2 screen;
    std::string error;
    if (!CentreOf(object, screen, error)) return error;
    if (!OnCanvas(object, screen)) {
        return "the centre of " + Quoted(object) + " lies off screen at " + Describe(screen) +
               " (surface pixels): scroll or turn the view first";
    }
    const std::string taker = TakerOtherThan(object, screen);
    if (taker.empty()) return "";
    return Quoted(object) + " does not take the touch at its centre " + Describe(screen) +
           " (surface pixels): " + taker;
}

std::string TapAim::TakerOtherThan(GameObject& object, Vec2 screen) {
    // The flattened scene outlives each call, so it must be refreshed before the hit test or the
    // answer could describe an earlier layout.
    scene_.Refresh(engine_.GetWorld());
    const UiScene::Hit hit = scene_.HitTest(screen, UiInput::SurfaceOf(engine_));
    if (hit.object == nullptr) return "no element takes it";
    if (Within(hit.object, object)) return "";
    Component* receiver = PressReceiver(hit.object);
    // A null receiver casts to null too, so an element without any press handler takes the
    // ordinary branch below.
    auto* world = dynamic_cast<IWorldPressHandler*>(receiver);
    if (world == nullptr) {
        // A label that takes no hits of its own presses the button it lies on.
        if (receiver != nullptr && receiver == PressReceiver(&object)) return "";
        return Quoted(*hit.object) + " takes it";
    }
    // A world handler covers many objects at once, so being hit is not enough; the wanted object
    // must be among those it reaches at this canvas point.
    const std::vector<GameObject*> reached = world->ObjectsPressedAt(hit.canvasPoint);
    if (std::find(reached.begin(), reached.end(), &object) != reached.end()) return "";
    const std::string where = Quoted(receiver->gameObject());
    if (reached.empty()) return where + " takes it and reaches nothing there";
    return where + " takes it and reaches " + Listed(reached) + " there";
}

}  // namespace kagi
