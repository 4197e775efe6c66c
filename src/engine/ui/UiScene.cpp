/*
 * Flattens the active objects under each enabled canvas into one depth-first array of nodes, then
 * answers hit tests, key routing and drawing by scanning ranges of that array. Refresh has to run
 * before the queries: it rebuilds the array when the world or its structure version differs,
 * recomputes each node's area, alpha and hit flag, and sorts a copy of the layers. Drawing walks
 * layers and nodes forwards, so a child paints over its parent. Hit tests and key routing walk
 * both backwards, so what was drawn last is asked first.
 */
#include "engine/ui/UiScene.h"

#include <algorithm>
#include <optional>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionEffect.h"

namespace kagi {
namespace {

template <class T>
T* FirstEnabled(const GameObject& object) {
    for (T* c : object.GetComponents<T>()) {
        if (c->Enabled()) return c;
    }
    return nullptr;
}

}  // namespace

void UiScene::Refresh(World& world) {
    // The world is compared as well as the version, since two worlds could carry the same version
    // number.
    if (&world != world_ || world.StructureVersion() != structure_) Rebuild(world);
    // A parent always has a lower index than its children, so this forward pass reads parent
    // values already updated in this Refresh.
    for (Node& node : nodes_) UpdateNode(node);
    // Sorting a copy keeps layers_ in scene order. Sorting in place would let ties inherit the
    // order of an earlier sort when a sortingOrder changes without a rebuild.
    sorted_ = layers_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Layer& a, const Layer& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
}

void UiScene::Rebuild(World& world) {
    world_ = &world;
    structure_ = world.StructureVersion();
    nodes_.clear();
    layers_.clear();
    for (GameObject* root : world.Roots()) CollectLayers(*root);
}

// The search stops at the first enabled canvas on a path. A canvas nested below it becomes an
// ordinary node of the outer layer, and its own sortingOrder is not used.
void UiScene::CollectLayers(GameObject& object) {
    if (!object.ActiveSelf() || !object.InWorld()) return;
    if (Canvas* canvas = FirstEnabled<Canvas>(object)) {
        Layer layer;
        layer.canvas = canvas;
        layer.first = nodes_.size();
        layer.sceneIndex = layers_.size();
        Collect(object, -1);
        // Collect appends the whole subtree in one run, so the range is contiguous: with 5 nodes
        // already present, a canvas with two childless active children gets first 5 and end 8.
        layer.end = nodes_.size();
        layers_.push_back(layer);
        return;
    }
    for (GameObject* child : object.Children()) CollectLayers(*child);
}

void UiScene::Collect(GameObject& object, int parent) {
    if (!object.ActiveSelf()) return;
    Node node;
    node.object = &object;
    node.parent = parent;
    node.rect = object.GetComponent<RectTransform>();
    node.graphic = FirstEnabled<Graphic>(object);
    node.effect = FirstEnabled<TransitionEffect>(object);
    node.group = FirstEnabled<CanvasGroup>(object);
    // Children refer to their parent by index because the recursion grows nodes_, and a
    // reallocation would leave a pointer dangling.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    for (GameObject* child : object.Children()) Collect(*child, index);
}

// Derives a node's state from its parent's, so the parent must be updated first. Group alphas
// multiply: a group of 0.4 under a parent at 0.5 gives 0.2. A group affects its own node too, and
// once hittable is false no descendant can turn it back on.
void UiScene::UpdateNode(Node& node) const {
    const Node* parent = node.parent >= 0 ? &nodes_[static_cast<std::size_t>(node.parent)] : nullptr;
    node.area = node.rect ? node.rect->CanvasRect() : (parent ? parent->area : RectTransform::RectOf(*node.object));
    node.alpha = parent ? parent->alpha : 1.0f;
    node.hittable = parent ? parent->hittable : true;
    if (!node.group) return;
    node.alpha *= Clamp01(node.group->alpha);
    if (!node.group->blocksRaycasts || node.group->alpha <= 0.0f) node.hittable = false;
}

UiScene::Hit UiScene::HitTest(Vec2 screenPoint, PixelSize surface) const {
    for (auto layer = sorted_.rbegin(); layer != sorted_.rend(); ++layer) {
        const CanvasScaler scaler = CanvasScaler::Fit(layer->canvas->ReferenceResolution(), surface);
        const Vec2 point = scaler.ToCanvas(screenPoint);
        // Outside its area a canvas shows nothing, so nothing of it takes the hit.
        if (!layer->canvas->CanvasRect().Contains(point)) continue;
        // The test compares before it decrements, so [5, 8) visits 7, 6, 5, and a range starting
        // at 0 ends without the unsigned index wrapping.
        for (std::size_t i = layer->end; i-- > layer->first;) {
            const Node& node = nodes_[i];
            if (!node.hittable || !node.graphic || !node.graphic->raycastTarget) continue;
            if (node.graphic->HitTest(node.area, point)) return {node.object, scaler, point};
        }
    }
    // A miss leaves the object null but still carries a point in canvas units, computed with the
    // default resolution because no layer was chosen.
    Hit miss;
    miss.scaler = CanvasScaler::Fit(Canvas::DEFAULT_RESOLUTION, surface);
    miss.canvasPoint = miss.scaler.ToCanvas(screenPoint);
    return miss;
}

// Touching edges count as covering. On a canvas at 0, 0 of 1080 x 1920, an area at -10, -10 of
// 1100 x 1940 covers it; one at x = 1 does not, whatever its width.
bool UiScene::CoversCanvas(const Node& node, const Rect& canvas) {
    if (!node.hittable || node.alpha <= 0.0f || !node.graphic || !node.graphic->raycastTarget) return false;
    const Rect& a = node.area;
    return a.x <= canvas.x && a.y <= canvas.y && a.x + a.w >= canvas.x + canvas.w && a.y + a.h >= canvas.y + canvas.h;
}

bool UiScene::IsAncestor(std::size_t ancestor, std::size_t node) const {
    for (int p = nodes_[node].parent; p >= 0; p = nodes_[static_cast<std::size_t>(p)].parent) {
        if (static_cast<std::size_t>(p) == ancestor) return true;
    }
    return false;
}

// Containers without a graphic are offered the key too. With root 0, its children 1 and 2, and a
// covering node 3 under 2, the route is 3, 2, 0: node 1 is skipped because it is no ancestor of 3.
void UiScene::KeyRoute(std::vector<GameObject*>& out) const {
    for (auto layer = sorted_.rbegin(); layer != sorted_.rend(); ++layer) {
        const Rect canvas = layer->canvas->CanvasRect();
        std::optional<std::size_t> backdrop;
        for (std::size_t i = layer->end; i-- > layer->first;) {
            const Node& node = nodes_[i];
            if (node.alpha <= 0.0f) continue;
            if (backdrop && !IsAncestor(i, *backdrop)) continue;
            out.push_back(node.object);
            if (!backdrop && CoversCanvas(node, canvas)) backdrop = i;
        }
        if (backdrop) return;  // what lies beneath is hidden from the player
    }
}

void UiScene::BuildDrawList(PixelSize surface, FontCache* fonts, DrawList& out) const {
    for (const Layer& layer : sorted_) {
        GraphicContext context;
        context.scaler = CanvasScaler::Fit(layer.canvas->ReferenceResolution(), surface);
        context.fonts = fonts;
        const std::size_t layerFirst = out.Size();
        for (std::size_t i = layer.first; i < layer.end; ++i) {
            const Node& node = nodes_[i];
            if (!node.graphic || node.alpha <= 0.0f) continue;
            // Marks where this node's items begin, so the effect changes only them and not what
            // earlier nodes, or the caller, put in the list.
            const std::size_t first = out.Size();
            node.graphic->BuildDraws(node.area, node.alpha, context, out);
            if (node.effect) node.effect->Apply(out, first, context.scaler.scale);
        }
        // Nothing of a canvas shows outside its area: the bars beside it stay plain.
        const Rect area = context.scaler.ScreenArea();
        for (std::size_t i = layerFirst; i < out.Size(); ++i) out.items[i].clip = area;
    }
}

}  // namespace kagi
