/*
 * Keeps the object tree and tells components when their effective activity changes. Edits to the
 * tree, the active flag or the component list call TouchStructure, which makes cached ancestor
 * answers stale. SetActive and SetParent note the activity before the edit and PropagateActivation
 * compares it with the answer afterwards, so hooks run only on a real change. Destroyed children
 * and components can still sit in their lists, so look-ups skip them.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {
GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {
    transform.owner = this;
}

bool GameObject::ActiveInHierarchy() const {
    // The object's own flags are read afresh on each call; only the ancestors' part is cached.
    if (!activeSelf_ || destroyed_) return false;
    if (parent_ == nullptr) return true;
    // The ancestors' answer holds until the tree changes: any activation,
    // re-parenting or destruction bumps the world's structure version.
    const unsigned long long version = world_->StructureVersion();
    if (ancestorsVersion_ != version) {
        ancestorsActive_ = parent_->ActiveInHierarchy();
        ancestorsVersion_ = version;
    }
    return ancestorsActive_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be taken before the flag changes, or there would be no difference left to propagate.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    world_->TouchStructure();
    if (inWorld_) PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    // Switching an object under an inactive parent ends here, since it was inactive before and
    // still is.
    if (wasActive == nowActive) return;
    // Hooks may add or remove components; iterate over a copy of the slots.
    auto slots = components_;
    for (auto& c : slots) {
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                world_->Awaken(*c);
            } else if (c->enabled_ && !c->enabledCalled_) {
                // Set before the hook runs, so a nested activation change sees the new state. The
                // flag also pairs the hooks: OnDisable goes only to a component whose flag is set.
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    auto kids = children_;
    for (auto& child : kids) {
        // A child switched off by its own flag was inactive before and stays so. Any other child
        // shared its parent's old state, which is why wasActive is passed down as it is.
        if (child->destroyed_ || !child->activeSelf_) continue;
        child->PropagateActivation(wasActive);
    }
}

void GameObject::MarkPersistent() {
    if (parent_) SetParent(nullptr);
    persistent_ = true;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) {
        if (!c->destroyed_) out.push_back(c.get());
    }
    return out;
}

int GameObject::ChildCount() const {
    return static_cast<int>(std::count_if(children_.begin(), children_.end(), [](auto& c) { return !c->destroyed_; }));
}

GameObject* GameObject::Child(int index) const {
    int i = 0;
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (i++ == index) return c.get();
    }
    return nullptr;
}

// Takes one name per step: "Panel/Button" looks for "Panel", then for "Button" below it. The first
// live child wins among equal names, and an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_) {
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    assert(parent != this);
    const bool wasActive = ActiveInHierarchy();
    // The parent's list or the world's roots may hold the only owning pointer, so this one keeps
    // the object alive between the erase and the push_back.
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& oldList = parent_ ? parent_->children_ : world_->roots_;
    std::erase(oldList, self);
    parent_ = parent;
    auto& newList = parent_ ? parent_->children_ : world_->roots_;
    newList.push_back(self);
    if (parent_) persistent_ = false;
    world_->TouchStructure();
    // An object built detached enters the world here, on its first move to the roots or under a
    // parent already there.
    if (!inWorld_ && (parent_ == nullptr || parent_->inWorld_)) {
        world_->EnterWorld(*this);
        return;
    }
    if (inWorld_) PropagateActivation(wasActive);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    int i = 0;
    for (const auto& c : list) {
        if (c.get() == this) return i;
        if (!c->destroyed_) ++i;
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    std::shared_ptr<GameObject> self = shared_from_this();
    std::erase(list, self);
    // Clamped after the erase, so the end is a valid position: among 3 siblings, index 9 becomes
    // 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
    world_->TouchStructure();
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Component& GameObject::Attach(std::shared_ptr<Component> component, const TypeInfo* type) {
    Component& ref = *component;
    ref.owner_ = this;
    // Without a given type, typeid on the reference finds the component's most derived class, not
    // Component.
    ref.type_ = type ? type : Registry::Get().Find(typeid(ref));
    components_.push_back(std::move(component));
    world_->TouchStructure();
    // Otherwise waking waits; PropagateActivation wakes the component when the object becomes
    // active.
    if (inWorld_ && ActiveInHierarchy()) world_->Awaken(ref);
    return ref;
}

}  // namespace kagi
