/*
 * Registers the UI types first, then the collider, camera and audio component types, in the shared
 * registry; each string is the name its type is registered under, independent of the C++ class
 * name.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiTypes.h"

namespace kagi {

void RegisterEngineTypes() {
    RegisterUiTypes();
    Registry& r = Registry::Get();
    r.Add<Collider2D>("Collider2D");
    r.Add<BoxCollider2D>("BoxCollider2D");
    r.Add<PolygonCollider2D>("PolygonCollider2D");
    r.Add<Camera>("Camera");
    r.Add<AudioSource>("AudioSource");
}

}  // namespace kagi
