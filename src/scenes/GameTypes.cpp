#include "scenes/GameTypes.h"

#include "ads/AdsTypes.h"
#include "app/AppTypes.h"
#include "core/CoreTypes.h"
#include "engine/runtime/EngineTypes.h"
#include "events/EventsTypes.h"
#include "inventory/InventoryTypes.h"
#include "scenes/ScenesTypes.h"
#include "screen/ScreenTypes.h"
#include "stage/StageTypes.h"

namespace kagi {

void RegisterGameTypes() {
    // The engine first, then the game folders in the order they build on
    // each other: a type's base is registered before the type inherits it.
    RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterAdsTypes();
    RegisterAppTypes();
    RegisterScreenTypes();
    RegisterInventoryTypes();
    RegisterEventsTypes();
    RegisterStageTypes();
    RegisterScenesTypes();
}

}  // namespace kagi
