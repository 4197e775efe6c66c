/*
 * Keeps a component's enable hooks in step with its effective state, which combines its own flag,
 * Awake, destruction and the owner's activity. ObjectHandle refers to an object weakly and yields
 * null once it is destroyed or freed.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {

bool IsAlive(const GameObject* object) { return object != nullptr && !object->IsDestroyed(); }
bool IsAlive(const Component* component) { return component != nullptr && !component->IsDestroyed(); }

World& Component::world() const { return owner_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Taken before the flag changes: under an inactive object both states are false, so no hook
    // runs.
    const bool wasActive = IsActiveAndEnabled();
    enabled_ = enabled;
    if (owner_ == nullptr) return;
    owner_->GetWorld().TouchStructure();
    const bool nowActive = IsActiveAndEnabled();
    if (wasActive == nowActive) return;
    if (nowActive) {
        // Set before the hook, so that an OnEnable which disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

std::string Component::TypeName() const { return type_ ? type_->name : std::string("Component"); }

}  // namespace kagi

namespace kagi {

ObjectHandle::ObjectHandle(GameObject* object) {
    if (object) ref_ = object->weak_from_this();
}

// The lock ends on return, so the raw pointer does not keep the object alive.
GameObject* ObjectHandle::Get() const {
    auto locked = ref_.lock();
    if (!locked || locked->IsDestroyed()) return nullptr;
    return locked.get();
}

}  // namespace kagi
