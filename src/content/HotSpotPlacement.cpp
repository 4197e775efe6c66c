/*
 * Tests each hot spot of a stage against the picture of its view, the buttons and item bar over
 * the view area, and the hot spots later in the stage's list. CheckHotSpotPlacement first gathers
 * the button rectangles and a table of what a touch of each hot spot shows, then walks the list
 * and adds at most one finding per test. A main view is tried at each of its scroll positions, a
 * close-up at its single one.
 */
#include "content/HotSpotPlacement.h"

#include <cmath>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "inventory/ItemsView.h"
#include "screen/BaseView.h"
#include "screen/MainView.h"
#include "screen/OperationView.h"
#include "stage/EventText.h"
#include "stage/EventViewTransition.h"

namespace kagi {
namespace {

constexpr float SLACK = 0.5f;  ///< canvas units a rectangle may stick out by rounding
constexpr int SAMPLES = 8;     ///< test points per side of a hot spot

std::string Describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.x) + ", " + n(r.y) + ", " + n(r.w) + " x " + n(r.h) + ")";
}

struct Buttons {
    Rect left, right, back;
    Rect itemBar;  ///< the item bar, over the view area or not; empty when there is none
    bool found = false;
};

// Without an operation view the item bar is not looked up either, and found stays false, which
// makes the caller skip the covered test. A button with an empty handle gets an empty rectangle.
Buttons ReadButtons(World& world) {
    Buttons b;
    OperationView* view = world.FindFirst<OperationView>();
    if (view == nullptr) return b;
    auto rect = [](const Handle<Button>& button) {
        return button ? RectTransform::RectOf(button->gameObject()) : Rect{};
    };
    b.left = rect(view->LeftButton);
    b.right = rect(view->RightButton);
    b.back = rect(view->BackButton);
    if (const ItemsView* bar = world.FindFirst<ItemsView>()) b.itemBar = RectTransform::RectOf(bar->gameObject());
    b.found = true;
    return b;
}

// Scroll offsets of a main view's picture, one per position, as the view lays itself out.
std::vector<float> ScrollOffsets(float imageWidth, float canvasWidth) {
    const int n = canvasWidth > 0 ? static_cast<int>(imageWidth / canvasWidth) : 0;
    // An odd count is raised to the next even one. A picture 3000 wide on a canvas of 1000 gives n
    // = 3, divide = 4 and step = 750, hence the offsets 0, 250, 1000, 1750 and 2000. A picture
    // narrower than the canvas gives the single offset 0.
    const int divide = n % 2 == 0 ? n : n + 1;
    if (divide <= 0) return {0.0f};
    const int step = static_cast<int>(imageWidth / static_cast<float>(divide));
    std::vector<float> offsets;
    for (int p = 0; p <= divide; ++p) {
        // Inner positions centre the canvas on a multiple of step. The two ends are pinned to the
        // picture's edges, as centring there would show space beyond it.
        if (p == 0) offsets.push_back(0.0f);
        else if (p == divide) offsets.push_back(std::trunc(imageWidth - canvasWidth));
        else offsets.push_back(std::trunc(static_cast<float>(p * step) - canvasWidth / 2.0f));
    }
    return offsets;
}

// Whether some point of `spot` (screen rectangle) lies in `area` and under none of `covers`.
bool Reachable(const Rect& spot, const Rect& area, const std::vector<Rect>& covers) {
    for (int i = 0; i < SAMPLES; ++i) {
        for (int j = 0; j < SAMPLES; ++j) {
            // Samples are the centres of a grid, so a spot 80 wide is tried at 5, 15 and so on up
            // to 75 from its left edge, and none falls on the border.
            const Vec2 p{spot.x + spot.w * (static_cast<float>(i) + 0.5f) / SAMPLES,
                         spot.y + spot.h * (static_cast<float>(j) + 0.5f) / SAMPLES};
            if (!area.Contains(p)) continue;
            bool covered = false;
            for (const Rect& c : covers) covered = covered || c.Contains(p);
            if (!covered) return true;
        }
    }
    return false;
}

bool UnderButtons(const HotSpot& h, const ViewModel& v, const Buttons& buttons, const Rect& area) {
    const auto bits = v.view->ControlButtons;
    const bool back = bits.Has(Flags<ControlButton>(ControlButton::Back));
    if (!v.main) {
        std::vector<Rect> covers = {buttons.itemBar};
        if (back) covers.push_back(buttons.back);
        if (bits.Has(Flags<ControlButton>(ControlButton::Left))) covers.push_back(buttons.left);
        if (bits.Has(Flags<ControlButton>(ControlButton::Right))) covers.push_back(buttons.right);
        return !Reachable(h.rect, area, covers);
    }
    const auto* main = static_cast<const MainView*>(v.view);
    const std::vector<float> offsets = ScrollOffsets(v.picture.w, std::ceil(area.w));
    for (std::size_t p = 0; p < offsets.size(); ++p) {
        Rect screen = h.rect;
        // Scrolling moves the picture sideways, so y is kept. A spot 1200 into the picture lands
        // 200 right of the area's left edge at offset 1000.
        screen.x = area.x - offsets[p] + (h.rect.x - v.picture.x);
        std::vector<Rect> covers = {buttons.itemBar};
        // Here the arrows follow the scroll position, not ControlButtons: between the ends both
        // count, while the first position needs a linked left view for the left one and the last a
        // linked right view for the right one.
        if (p != 0 || main->LinkedLeftView) covers.push_back(buttons.left);
        if (p + 1 < offsets.size() || main->LinkedRightView) covers.push_back(buttons.right);
        if (back) covers.push_back(buttons.back);
        if (Reachable(screen, area, covers)) return false;
    }
    return true;
}

/// What a touch of a hot spot does that a busy screen can swallow.
struct Reaction {
    bool takesEveryTouch = false;  ///< opens a view or shows a text on every touch, unconditionally
    bool shows = false;            ///< shows a text or opens a view (on some touch)
};

// Keyed by hot spot index; a hot spot without an entry shows nothing. Flags are only raised, so
// among objects sharing a hot spot a single unconditional one is enough.
std::map<int, Reaction> Reactions(World& world, const StageModel& stage) {
    std::map<int, Reaction> out;
    for (EventText* text : world.FindAll<EventText>()) {
        for (const int h : stage.HotSpotsOf(*text)) {
            out[h].shows = true;
            if (!text->NeedSelectItem && text->RequireEvent.empty()) out[h].takesEveryTouch = true;
        }
    }
    for (EventViewTransition* link : world.FindAll<EventViewTransition>()) {
        for (const int h : stage.HotSpotsOf(*link)) {
            out[h].shows = true;
            if (link->RequireEvent.empty()) out[h].takesEveryTouch = true;
        }
    }
    for (const EventInfo& e : stage.events) {
        // An event's text raises shows alone, so by itself it never makes a hot spot count as
        // covering another.
        if (e.point->EventResult != EventResult::Text) continue;
        for (const int h : stage.HotSpotsOf(*e.point)) out[h].shows = true;
    }
    return out;
}

// Whether `front` is shown whenever `behind` is: every object above it that
// `behind` does not share is shown by the scene data, not by a door, a
// switch or a follower.
bool ShownWith(const StageModel& stage, const HotSpot& front, const HotSpot& behind) {
    for (const int n : front.nodes) {
        // A shared node hides both spots at once and so cannot separate them. With front nodes 1,
        // 4, 7 and behind nodes 1, 4, 9 only node 7 is tested.
        if (std::find(behind.nodes.begin(), behind.nodes.end(), n) != behind.nodes.end()) continue;
        const ModelNode& node = stage.nodes[n];
        if (!node.activeSelf || node.toggle >= 0 || node.follower >= 0) return false;
    }
    return true;
}

}  // namespace

void CheckHotSpotPlacement(World& world, const StageModel& stage, Findings& findings) {
    const Buttons buttons = ReadButtons(world);
    const std::map<int, Reaction> reactions = Reactions(world, stage);
    for (std::size_t i = 0; i < stage.hotSpots.size(); ++i) {
        const HotSpot& h = stage.hotSpots[i];
        if (h.view < 0) continue;
        const ViewModel& v = stage.views[h.view];
        if (!v.picture.Encloses(h.rect, SLACK)) {
            findings.Add(stage.file, h.path, "",
                         "hot spot " + Describe(h.rect) + " outside its view's picture " + Describe(v.picture));
        }
        if (buttons.found && UnderButtons(h, v, buttons, stage.viewArea)) {
            findings.Add(stage.file, h.path, "",
                         "hot spot covered: at every scroll position it is off the view area "
                         "or under an operation button or the item bar");
        }
        const auto mine = reactions.find(static_cast<int>(i));
        if (mine == reactions.end() || !mine->second.shows) continue;
        // List order stands for depth: a later hot spot counts as in front, so the search starts
        // just after h.
        for (std::size_t j = i + 1; j < stage.hotSpots.size(); ++j) {
            const HotSpot& front = stage.hotSpots[j];
            const auto theirs = reactions.find(static_cast<int>(j));
            if (front.view != h.view || theirs == reactions.end() || !theirs->second.takesEveryTouch) continue;
            if (!front.rect.Encloses(h.rect, SLACK) || !ShownWith(stage, front, h)) continue;
            findings.Add(stage.file, h.path, "",
                         "hot spot covered by " + front.path + ", in front of it, which takes all its touches");
            break;
        }
    }
}

}  // namespace kagi
