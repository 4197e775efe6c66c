/*
 * Works out which hot spots of the current view can be touched and draws a frame of four bars
 * around each. Show() draws the frames from Spots(), records the view and its container's
 * rectangle, and schedules a delayed Clear(); Update() compares that record with the present state
 * and clears early. Separately, misses reported by the detector lead OnMissed() to set nudgeLeft_,
 * which Update() counts down while it recolours the menu button. Callbacks hold a handle to the
 * finder and do nothing once it is gone.
 */
#include "events/HotSpotFinder.h"

#include <algorithm>
#include <cmath>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/EventBase.h"
#include "events/EventPoint.h"
#include "screen/GameController.h"
#include "screen/MenuView.h"
#include "screen/ViewController.h"

namespace kagi {
namespace {

// Strict comparisons, so rectangles that merely share an edge do not overlap: x 0 with width 10
// against x 10 asks 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Done when it has listeners and each is: an event point whose event is
// done, or any other component that has been switched off (a solved riddle).
bool AllListenersDone(const World& world, const EventObject& spot) {
    // Stays false for a spot without listeners, which is therefore outlined at full strength.
    bool any = false;
    for (const EventBase* listener : world.FindAll<EventBase>()) {
        const auto& spots = listener->EventObjects;
        if (std::none_of(spots.begin(), spots.end(), [&](const Handle<EventObject>& h) { return h.Get() == &spot; })) {
            continue;
        }
        any = true;
        const auto* point = dynamic_cast<const EventPoint*>(listener);
        const bool done = point != nullptr ? point->IsDone() : !listener->Enabled();
        if (!done) return false;
    }
    return any;
}

// Without a game controller every touch detection counts as taking touches.
bool DetectorTakesTouches() {
    const GameController* game = GameController::Instance();
    const InterfaceView* detector = game ? game->EventDetector.Get() : nullptr;
    return detector == nullptr || detector->IsEnable();
}

// A missing controller or menu view counts as unlocked, so neither keeps Show() from working.
bool MenuLocked() {
    const GameController* game = GameController::Instance();
    const MenuView* menu = game ? game->MenuView.Get() : nullptr;
    return menu != nullptr && !menu->IsEnable();
}

}  // namespace

void HotSpotFinder::Show() {
    if (!GameManager::PlayerInputOn() || MenuLocked()) return;
    SoundManager::PlaySelect();
    if (GameObject* panel = ClosePanel.Get()) panel->SetActive(false);
    GameObject* layer = Layer.Get();
    if (layer == nullptr) {
        Log::Warning(gameObject().Path() + ": HotSpotFinder.Layer is not set; nothing can be outlined");
        return;
    }
    // Frames of an earlier press go first, or a second press would stack new ones on top of them.
    Clear();
    const Rect area = RectTransform::RectOf(*layer);
    for (const Spot& spot : Spots()) Outline(spot, area);
    const ViewController* views = ViewController::Instance();
    shownView_ = views ? views->CurrentView : Handle<BaseView>();
    shownArea_ = SpotsArea();
    // Each press gets its own number. With presses at 0 s and 1.5 s, the first timer fires at 2 s,
    // finds shows_ at 2 instead of 1 and leaves the frames alone; the second clears them at 3.5 s.
    const int show = ++shows_;
    Handle<HotSpotFinder> self(this);
    ActiveUtility::DelayActionFor(*this, SHOW_SECONDS, [self, show] {
        HotSpotFinder* finder = self.Get();
        if (finder != nullptr && finder->shows_ == show) finder->Clear();
    });
}

// The spots carry raw object pointers, so use the result at once and do not keep it across frames.
std::vector<HotSpotFinder::Spot> HotSpotFinder::Spots() const {
    std::vector<Spot> spots;
    const ViewController* views = ViewController::Instance();
    const BaseView* view = views ? views->CurrentView.Get() : nullptr;
    const GameObject* container = view ? view->_eventObjects.Get() : nullptr;
    const GameObject* layer = Layer.Get();
    if (container == nullptr || layer == nullptr || !DetectorTakesTouches()) return spots;
    const Rect area = RectTransform::RectOf(*layer);
    for (const EventObject* object : container->GetComponentsInChildren<EventObject>(Inactive::Exclude)) {
        const Collider2D* collider = object->gameObject().GetComponent<Collider2D>();
        if (collider == nullptr || !collider->IsActiveAndEnabled() || !object->IsActiveAndEnabled()) continue;
        const Rect rect = RectTransform::RectOf(object->gameObject());
        // Drops spots without area and those scrolled wholly outside the layer; one that is partly
        // visible stays.
        if (rect.Empty() || !Overlap(rect, area)) continue;
        spots.push_back({object, rect, AllListenersDone(world(), *object)});
    }
    return spots;
}

void HotSpotFinder::Outline(const Spot& spot, const Rect& layer) {
    GameObject& box = world().CreateObject("FinderOutline", Layer.Get());
    // Only the box is tracked for Clear(); its sides hang under it as children.
    outlines_.push_back(box.Handle());
    auto& placement = box.AddComponent<RectTransform>();
    // Placed by its top-left corner in the layer, as hot spots are in their pictures.
    placement.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    placement.SetPivot({0.0f, 0.0f});
    // Both rectangles are in canvas units, so the difference is the place inside the layer: a spot
    // at (130, 250) in a layer at (30, 50) goes to (100, 200).
    placement.SetAnchoredPosition({spot.rect.x - layer.x, spot.rect.y - layer.y});
    placement.SetSizeDelta({spot.rect.w, spot.rect.h});
    const Color color = spot.done ? OutlineColor.WithAlpha(OutlineColor.a * DONE_ALPHA) : OutlineColor;
    // Capped at half the spot's size so that opposite sides never cross: a spot 10 wide and 40
    // high gets min(8, 5, 20) = 5.
    const float w = std::min({OUTLINE_WIDTH, spot.rect.w * 0.5f, spot.rect.h * 0.5f});
    // The four sides: anchors along one edge of the box, `w` thick.
    struct Side {
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    // The anchors stretch each bar along its edge, hence the zero in its size, and the pivot on
    // that edge makes the thickness grow inwards, keeping the frame within the spot's rectangle.
    const Side sides[] = {
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, w}},  // top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, w}},  // bottom
        {{0, 0}, {0, 1}, {0, 0.5f}, {w, 0}},  // left
        {{1, 0}, {1, 1}, {1, 0.5f}, {w, 0}},  // right
    };
    for (const Side& side : sides) {
        GameObject& bar = world().CreateObject("Side", &box);
        auto& rect = bar.AddComponent<RectTransform>();
        rect.SetAnchors(side.anchorMin, side.anchorMax);
        rect.SetPivot(side.pivot);
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta(side.size);
        auto& image = bar.AddComponent<Image>();
        image.color = color;
        // The bars lie over the hot spots and must not catch the touches meant for them.
        image.raycastTarget = false;
    }
}

void HotSpotFinder::Clear() {
    for (const ObjectHandle& outline : outlines_) {
        if (GameObject* object = outline.Get()) world().Destroy(object);
    }
    outlines_.clear();
}

bool HotSpotFinder::IsShowing() const {
    // Asks the handles and not just the list, since the frames may have been destroyed without
    // Clear().
    return std::any_of(outlines_.begin(), outlines_.end(), [](const ObjectHandle& h) { return h.Get() != nullptr; });
}

bool HotSpotFinder::IsNudging() const { return nudgeLeft_ > 0.0f; }

void HotSpotFinder::Start() {
    EventDetector* detector = Detector.Get();
    if (detector == nullptr) return;
    Handle<HotSpotFinder> self(this);
    detector->onMissed.push_back([self] {
        if (HotSpotFinder* finder = self.Get()) finder->OnMissed();
    });
}

void HotSpotFinder::OnMissed() {
    ViewController* views = ViewController::Instance();
    const Handle<BaseView> view = views ? views->CurrentView : Handle<BaseView>();
    // Misses count per view: going to another view starts again from zero, even if the player
    // comes back later.
    if (view.Get() != missView_.Get()) {
        missView_ = view;
        misses_ = 0;
    }
    // With a limit of 5, the first four misses return here and the fifth goes on. nudged_ is never
    // reset, so later misses stop here too.
    if (++misses_ < MissesBeforeNudge || nudged_) return;
    nudged_ = true;
    Graphic* graphic = MenuGraphic();
    if (graphic == nullptr) return;
    // Taken before the blink first changes the colour; as the nudge runs only once, this cannot
    // pick up the blink colour by mistake.
    menuColor_ = graphic->color;
    nudgeLeft_ = NUDGE_SECONDS;
}

Rect HotSpotFinder::SpotsArea() const {
    const ViewController* views = ViewController::Instance();
    const BaseView* view = views ? views->CurrentView.Get() : nullptr;
    const GameObject* container = view ? view->_eventObjects.Get() : nullptr;
    return container ? RectTransform::RectOf(*container) : Rect{};
}

void HotSpotFinder::Update() {
    if (!outlines_.empty()) {
        const ViewController* views = ViewController::Instance();
        const BaseView* current = views ? views->CurrentView.Get() : nullptr;
        // Scrolling moves the container without changing the view, so its rectangle is compared as
        // well.
        if (current != shownView_.Get() || !(SpotsArea() == shownArea_)) Clear();
    }
    if (nudgeLeft_ <= 0.0f) return;
    // Clamped to zero so that the frame in which time runs out still reaches the colour assignment
    // below and restores the button's own colour.
    nudgeLeft_ = std::max(0.0f, nudgeLeft_ - world().DeltaTime());
    Graphic* graphic = MenuGraphic();
    if (graphic == nullptr) return;
    // Lit in the first half of each period: 0.6 s in, the remainder is 0.1, below 0.25, so lit; at
    // 0.3 s it is not. At the end the remainder could be 0, which would count as lit, hence the
    // separate test for time left.
    const bool lit = nudgeLeft_ > 0.0f && std::fmod(NUDGE_SECONDS - nudgeLeft_, NUDGE_PERIOD) < NUDGE_PERIOD * 0.5f;
    graphic->color = lit ? OutlineColor : menuColor_;
}

Graphic* HotSpotFinder::MenuGraphic() const {
    GameObject* button = MenuButton.Get();
    return button ? button->GetComponent<Graphic>() : nullptr;
}

void HotSpotFinder::Describe(TypeBuilder<HotSpotFinder>& t) {
    t.Field("Layer", &HotSpotFinder::Layer)
        .Field("OutlineColor", &HotSpotFinder::OutlineColor)
        .Field("ClosePanel", &HotSpotFinder::ClosePanel)
        .Field("Detector", &HotSpotFinder::Detector)
        .Field("MenuButton", &HotSpotFinder::MenuButton)
        .Field("MissesBeforeNudge", &HotSpotFinder::MissesBeforeNudge)
        .Property("IsShowing", [](HotSpotFinder& f) { return f.IsShowing(); })
        .Property("IsNudging", [](HotSpotFinder& f) { return f.IsNudging(); })
        .Method("Show", &HotSpotFinder::Show);
}

}  // namespace kagi
