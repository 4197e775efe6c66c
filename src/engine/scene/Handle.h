#pragma once
// Weak handles to scene objects and components. Code outside the scene holds
// these instead of pointers: once the object (or component) is destroyed the
// handle reads as empty, at once, even though memory is only freed at the end
// of the frame.

#include <memory>

namespace kagi {

class GameObject;
class Component;

bool IsAlive(const GameObject* object);
bool IsAlive(const Component* component);

/// Weak reference to a component of type T (or any Component).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// Refers to `component` (null gives an empty handle).
    Handle(T* component) { Reset(component); }

    /// The component, or null when empty or destroyed.
    T* Get() const;
    /// The component kept in memory for as long as the result is held, or
    /// null when empty or destroyed: for a call on another thread, which the
    /// end of the frame that frees destroyed objects must not cut short.
    std::shared_ptr<T> Lock() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(T* component = nullptr);
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    std::weak_ptr<Component> ref_;
};

/// Weak reference to a scene object.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(std::nullptr_t) {}
    /// Refers to `object` (null gives an empty handle).
    ObjectHandle(GameObject* object);

    /// The object, or null when empty or destroyed.
    GameObject* Get() const;
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) { return a.Get() == b.Get(); }

private:
    std::weak_ptr<GameObject> ref_;
};

}  // namespace kagi

#include "engine/scene/Component.h"

namespace kagi {
// Defined here, where Component is complete: casting down to T needs its bases.
template <class T>
T* Handle<T>::Get() const {
    auto locked = ref_.lock();
    if (!locked || !IsAlive(locked.get())) return nullptr;
    return static_cast<T*>(locked.get());
}

template <class T>
std::shared_ptr<T> Handle<T>::Lock() const {
    auto locked = ref_.lock();
    if (!locked || !IsAlive(locked.get())) return nullptr;
    return std::shared_ptr<T>(locked, static_cast<T*>(locked.get()));
}

template <class T>
void Handle<T>::Reset(T* component) {
    if (component == nullptr) {
        ref_.reset();
        return;
    }
    ref_ = static_cast<Component*>(component)->weak_from_this();
}
}  // namespace kagi
