#include "engine/runtime/EngineTypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/CanvasGroup.h"

namespace kagi {

void RegisterEngineTypes() {
    Registry& r = Registry::Get();
    r.Add<CanvasGroup>("CanvasGroup");
}

}  // namespace kagi
