#include "app/GameTypes.h"

#include "core/ActiveUtility.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Registry.h"

namespace kagi {

void RegisterGameTypes() {
    RegisterEngineTypes();
    Registry& r = Registry::Get();
    r.Add<ActiveUtility>("ActiveUtility");
}

}  // namespace kagi
