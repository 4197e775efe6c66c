/*
 * Finds where a canvas stands among nested ones by walking up the parent chain, and gives its
 * rectangle in canvas units.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi {

Rect Canvas::CanvasRect() const {
    const Vec2 size = ReferenceResolution();
    return {0.0f, 0.0f, size.x, size.y};
}

bool Canvas::IsRoot() const {
    // Starts at the parent, so the object's own Canvas does not count.
    for (const GameObject* o = gameObject().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        // Keeps overwriting on the way up, so the outermost Canvas wins.
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder).Field("referenceResolution", &Canvas::referenceResolution_);
}

}  // namespace kagi
