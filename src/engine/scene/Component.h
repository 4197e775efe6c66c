#pragma once
// Base of every behaviour attached to a scene object.
//
// Hooks, and when the engine calls them:
//   Awake      once, when the object is first active in the world (on creation
//              if it is active then, else when it is first activated).
//   OnEnable   after Awake, and whenever the component becomes effectively
//              active again (object active in hierarchy and component enabled).
//   Start      once, before the component's first Update, in the start phase
//              of the first frame in which its object is active and it is enabled.
//   Update     every frame while effectively active.
//   LateUpdate every frame after all updates and routine steps.
//   OnDisable  when it stops being effectively active (also before destruction).
//   OnDestroy  when it or its object is destroyed (only if Awake ran).
// Within a phase, components run in scene order: roots in order, each object
// before its children (depth first), an object's components in the order added.

#include <atomic>
#include <memory>
#include <string>

namespace kagi {

class GameObject;
class World;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The object this component is attached to (valid for the component's life).
    GameObject& gameObject() const { return *owner_; }
    /// The world of the object.
    World& world() const;
    /// Own enabled flag.
    bool Enabled() const { return enabled_; }
    /// Sets the enabled flag; calls OnEnable/OnDisable as the effective state changes.
    void SetEnabled(bool enabled);
    /// Enabled, awake, not destroyed, and the object is active in hierarchy.
    bool IsActiveAndEnabled() const;
    /// True once destroyed (the component stays in memory until the end of the
    /// frame). Any thread: handlers of other threads check it before they act.
    bool IsDestroyed() const { return destroyed_; }
    /// Registered type of this component (null for unregistered test types).
    const TypeInfo* Type() const { return type_; }
    /// Registered type name, or "Component".
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    std::atomic<bool> destroyed_{false};  ///< written on the main loop, read on any thread
};

}  // namespace kagi
