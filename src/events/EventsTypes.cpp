/*
 * Pairs component classes of events/ with the strings that name them in the registry. Scene data
 * finds a type by its string, so changing one breaks the scenes that use it, while the C++ class
 * can be renamed freely.
 */
#include "events/EventsTypes.h"

#include "engine/scene/Registry.h"
#include "events/EventBase.h"
#include "events/EventChain.h"
#include "events/EventController.h"
#include "events/EventDetector.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "events/HotSpotFinder.h"

namespace kagi {

void RegisterEventsTypes() {
    Registry& r = Registry::Get();
    r.Add<EventObject>("EventObject");
    r.Add<EventDetector>("EventDetector");
    // Bases before the types that inherit them.
    r.Add<EventBase>("EventBase");
    r.Add<EventPoint>("EventPoint");
    r.Add<EventController>("EventController");
    r.Add<EventChain>("EventChain");
    r.Add<HotSpotFinder>("HotSpotFinder");
}

}  // namespace kagi
