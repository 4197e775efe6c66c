#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children
// and ordered components. Objects are owned by their world (roots) or their
// parent; everything else holds an ObjectHandle. Destroying an object makes
// it gone at once (handles empty, no updates, no hits, children included);
// memory is freed at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace kagi {

class World;

/// Whether a look-up also sees inactive objects.
enum class Inactive { Exclude, Include };

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    static constexpr int MAX_LAYER = 31;

    std::string name;
    std::string tag;
    int layer = 0;  ///< 0 to 31, the bit tested by ray cast layer masks
    Transform transform;

    explicit GameObject(World& world, std::string objectName = {});
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Sets the own flag; components get OnEnable/OnDisable (and Awake on first activation).
    void SetActive(bool active);
    /// Active itself and every ancestor active, not destroyed.
    bool ActiveInHierarchy() const;
    /// True once destroyed.
    bool IsDestroyed() const { return destroyed_; }
    /// False while a scene or template build still holds the object detached.
    bool InWorld() const { return inWorld_; }
    /// Marked to survive scene loads (only root objects can be; marking re-parents to the root).
    bool Persistent() const { return persistent_; }
    /// Marks the object to survive scene loads.
    void MarkPersistent();

    /// Parent, or null for a root object.
    GameObject* Parent() const { return parent_; }
    /// Live children in order (destroyed ones are skipped).
    std::vector<GameObject*> Children() const;
    /// Number of live children.
    int ChildCount() const;
    /// The i-th live child, or null.
    GameObject* Child(int index) const;
    /// Descendant by slash-separated path of names ("Panel/Button"); null if none.
    GameObject* Find(std::string_view path) const;
    /// Moves this object under `parent` (null: to the world's roots), appended last.
    void SetParent(GameObject* parent);
    /// Position among live siblings.
    int SiblingIndex() const;
    /// Moves to position `index` among siblings (clamped).
    void SetSiblingIndex(int index);
    /// Path of names from the root ("Canvas/Panel/Button").
    std::string Path() const;

    /// Adds a component of type T, constructed with `args`.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), nullptr);
        return ref;
    }
    /// Adds an already built component (scene loading); `type` may be null.
    Component& Attach(std::shared_ptr<Component> component, const TypeInfo* type);
    /// First live component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    /// All live components of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
        return out;
    }
    /// First component of type T on this object or a descendant (depth first).
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const {
        if (inactive == Inactive::Exclude && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (GameObject* child : Children()) {
            if (auto* found = child->GetComponentInChildren<T>(inactive)) return found;
        }
        return nullptr;
    }
    /// Components of type T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, inactive);
        return out;
    }
    /// First component of type T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// Every component slot, destroyed ones included (engine internal use).
    const std::vector<std::shared_ptr<Component>>& ComponentSlots() const { return components_; }

    /// The world this object lives in.
    World& GetWorld() const { return *world_; }
    /// A weak handle to this object.
    ObjectHandle Handle() { return ObjectHandle(this); }

private:
    friend class World;
    friend class SceneBuilder;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, Inactive inactive) const {
        if (inactive == Inactive::Exclude && !ActiveInHierarchy()) return;
        for (T* c : GetComponents<T>()) out.push_back(c);
        for (GameObject* child : Children()) child->CollectInChildren<T>(out, inactive);
    }
    void PropagateActivation(bool wasActive);

    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool inWorld_ = false;  ///< false while a scene or template is being built
    // ActiveInHierarchy's answer for the ancestors, valid while the world's
    // structure version equals ancestorsVersion_.
    mutable unsigned long long ancestorsVersion_ = ~0ull;
    mutable bool ancestorsActive_ = false;
};

}  // namespace kagi
