#pragma once
// The canvases of a world flattened into layers of nodes, in drawing order,
// for the UI system's per-frame work (hit tests and draw lists). The node
// lists are rebuilt only when the world's structure changed (objects,
// components, active or enabled flags); every Refresh recomputes the
// cheap per-node state (rectangle from the cache, group alpha, hit flags).
//
// Node pointers stay valid until the next Refresh: nothing is freed before
// the end of a frame, and freeing changes the structure version.

#include <cstddef>
#include <vector>

#include "engine/device/Device.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"

namespace kagi {

class Canvas;
class CanvasGroup;
class FontCache;
class GameObject;
class Graphic;
class RectTransform;
class TransitionEffect;
class World;

class UiScene {
public:
    struct Node {
        GameObject* object = nullptr;
        int parent = -1;                     ///< index of the parent node; -1 for a layer's canvas object
        RectTransform* rect = nullptr;       ///< null: takes the parent's rectangle
        Graphic* graphic = nullptr;          ///< first enabled graphic, or null
        TransitionEffect* effect = nullptr;  ///< enabled transition on the object, or null
        CanvasGroup* group = nullptr;        ///< enabled group on the object, or null
        Rect area;                           ///< canvas units (per Refresh)
        float alpha = 1.0f;                  ///< product of the group alphas down to here
        bool hittable = true;                ///< no group above blocks hits
    };
    struct Layer {
        Canvas* canvas = nullptr;
        std::size_t first = 0;  ///< its nodes are [first, end)
        std::size_t end = 0;
        std::size_t sceneIndex = 0;
    };
    struct Hit {
        GameObject* object = nullptr;  ///< null when nothing takes the hit
        CanvasScaler scaler;           ///< of the layer hit (or the reference canvas)
        Vec2 canvasPoint;
    };

    /// Brings the layers up to date with `world`.
    void Refresh(World& world);
    /// Layers in drawing order: ascending sortingOrder, equal orders in scene order.
    const std::vector<Layer>& Layers() const { return sorted_; }
    /// Every node, layers' ranges index into it.
    const std::vector<Node>& Nodes() const { return nodes_; }

    /// The top-most element that takes a hit at `screenPoint` (surface pixels);
    /// a canvas takes no hits outside its own area.
    Hit HitTest(Vec2 screenPoint, PixelSize surface) const;
    /// Appends the objects offered a key command, in the order they are
    /// asked (KeyCommand.h): top-most first; beneath a modal backdrop (an
    /// element taking hits over its whole canvas) only its ancestors.
    void KeyRoute(std::vector<GameObject*>& out) const;
    /// Appends the draw items of every layer, in drawing order, each clipped
    /// to its canvas's area on the surface.
    void BuildDrawList(PixelSize surface, FontCache* fonts, DrawList& out) const;

private:
    void Rebuild(World& world);
    void Collect(GameObject& object, int parent);
    void CollectLayers(GameObject& object);
    void UpdateNode(Node& node) const;
    static bool CoversCanvas(const Node& node, const Rect& canvas);
    bool IsAncestor(std::size_t ancestor, std::size_t node) const;

    std::vector<Node> nodes_;
    std::vector<Layer> layers_;  ///< scene order
    std::vector<Layer> sorted_;  ///< drawing order
    const World* world_ = nullptr;
    unsigned long long structure_ = ~0ull;
};

}  // namespace kagi
