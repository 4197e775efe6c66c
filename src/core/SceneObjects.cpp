/*
 * Switches a list of scene objects on or off, resolving each handle just before use.
 */
#include "core/SceneObjects.h"

#include "engine/scene/GameObject.h"

namespace kagi {

void SetAllActive(const std::vector<ObjectHandle>& objects, bool active) {
    for (const ObjectHandle& handle : objects) {
        if (GameObject* object = handle.Get()) object->SetActive(active);
    }
}

}  // namespace kagi
