#include "scenes/ScenesTypes.h"

#include "engine/scene/Registry.h"
#include "scenes/StageAssets.h"
#include "scenes/StageChoice.h"

namespace kagi {

void RegisterScenesTypes() {
    Registry::Get().Add<StageChoice>("StageChoice");
    StageAssets::Install();
}

}  // namespace kagi
