/*
 * Resolves a UI element's rectangle by walking up its ancestors. CanvasRect returns the cached
 * value or calls Compute, which asks RectOf for the parent's rectangle, so one stale lookup can
 * refresh the chain above it. The result then comes from the root canvas, the parent's layout
 * group or Place.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace kagi {
namespace {

const Rect& ReferenceCanvasRect() {
    static const Rect rect{0.0f, 0.0f, Canvas::DEFAULT_RESOLUTION.x, Canvas::DEFAULT_RESOLUTION.y};
    return rect;
}

HorizontalLayoutGroup* ActiveGroup(const GameObject* object) {
    if (!object) return nullptr;
    auto* group = object->GetComponent<HorizontalLayoutGroup>();
    return group && group->Enabled() ? group : nullptr;
}

}  // namespace

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetAnchoredPosition({});
    SetSizeDelta({});
}

// With a parent 1080 wide, anchors 0 to 1, pivot 0.5 and sizeDelta.x -40, the width is 1040 and
// the pivot point 540, so x is 20: an equal margin each side. With pivot 0, x stays 0 and all 40
// come off the right.
Rect RectTransform::Place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                          Vec2 sizeDelta) {
    const float left = parent.x + anchorMin.x * parent.w;
    const float right = parent.x + anchorMax.x * parent.w;
    const float top = parent.y + anchorMin.y * parent.h;
    const float bottom = parent.y + anchorMax.y * parent.h;
    const Vec2 size{right - left + sizeDelta.x, bottom - top + sizeDelta.y};
    const Vec2 pivotPoint{Lerp(left, right, pivot.x) + anchoredPosition.x,
                          Lerp(top, bottom, pivot.y) + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

// Both versions must match, since reparenting can move a rectangle without any layout value
// changing. The initial cachedStructure_ of ~0 makes the first call compute.
bool RectTransform::CacheValid() const {
    return cachedLayout_ == LayoutVersion() && cachedStructure_ == world().StructureVersion();
}

Rect RectTransform::CanvasRect() const {
    if (CacheValid()) return cached_;
    cached_ = Compute();
    cachedLayout_ = LayoutVersion();
    cachedStructure_ = world().StructureVersion();
    return cached_;
}

Vec2 RectTransform::Size() const {
    const Rect r = CanvasRect();
    return {r.w, r.h};
}

Rect RectTransform::Compute() const {
    const GameObject& self = gameObject();
    if (const auto* canvas = self.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->CanvasRect();
    const GameObject* parent = self.Parent();
    const Rect parentRect = parent ? RectOf(*parent) : ReferenceCanvasRect();
    // Only the direct parent's group counts. An inactive child falls through to its own anchors.
    if (const HorizontalLayoutGroup* group = ActiveGroup(parent); group && self.ActiveSelf()) {
        return group->ChildRect(*this, parentRect);
    }
    return Place(parentRect, AnchorMin(), AnchorMax(), Pivot(), AnchoredPosition(), SizeDelta());
}

Rect RectTransform::RectOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        // Checked before the canvas because Compute itself handles a RectTransform on a root
        // canvas.
        if (const auto* rect = o->GetComponent<RectTransform>()) return rect->CanvasRect();
        if (const auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->CanvasRect();
    }
    return ReferenceCanvasRect();
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Property("rect", [](RectTransform& r) { return r.CanvasRect(); });
}

}  // namespace kagi
