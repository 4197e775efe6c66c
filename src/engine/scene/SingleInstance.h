#pragma once
// The "single live instance" pattern of managers and scene controllers:
//
//   class SoundManager : public Component, public SingleInstance<SoundManager> {
//       void Awake() override { if (!ClaimInstance(this)) return; ... }
//   };
//   SoundManager::Instance()   // the live one, or null
//
// The recorded instance is held by a weak handle: once its object is
// destroyed it reads as none, so the controllers of a newly loaded scene take
// over. A second live candidate destroys its own object.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace kagi {

/// Whether a losing candidate destroys its own object.
enum class OnDuplicate { DestroyObject, Keep };

template <class T>
class SingleInstance {
public:
    /// The live instance, or null.
    static T* Instance() { return instance_.Get(); }

protected:
    /// Records `self` when no live instance exists and returns true; otherwise
    /// (another one is live) destroys `self`'s object unless told to keep it, and returns false.
    static bool ClaimInstance(T* self, OnDuplicate onDuplicate = OnDuplicate::DestroyObject) {
        T* current = instance_.Get();
        if (current == nullptr || current == self) {
            instance_.Reset(self);
            return true;
        }
        if (onDuplicate == OnDuplicate::DestroyObject) {
            self->world().Destroy(&self->gameObject());
        }
        return false;
    }
    /// Forgets `self` if it is the recorded instance.
    static void ReleaseInstance(T* self) {
        if (instance_.Get() == self) instance_.Reset();
    }

private:
    static inline Handle<T> instance_;
};

}  // namespace kagi
