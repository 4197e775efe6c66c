#include "stage/StageTypes.h"

#include "engine/scene/Registry.h"
#include "stage/EventMatchValues.h"
#include "stage/EventRiddle.h"
#include "stage/EventRiddleSpriteValue.h"
#include "stage/EventRiddleTextValue.h"

namespace kagi {

void RegisterStageTypes() {
    Registry& r = Registry::Get();
    // Bases before the types that inherit them.
    r.Add<EventRiddle>("EventRiddle");
    r.Add<EventMatchValues>("EventMatchValues");
    r.Add<EventRiddleTextValue>("EventRiddleTextValue");
    r.Add<EventRiddleSpriteValue>("EventRiddleSpriteValue");
}

}  // namespace kagi
