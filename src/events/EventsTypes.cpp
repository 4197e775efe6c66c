#include "events/EventsTypes.h"

#include "engine/scene/Registry.h"
#include "events/EventDetector.h"
#include "events/EventObject.h"
#include "events/HotSpotLinks.h"

namespace kagi {

void RegisterEventsTypes() {
    Registry& r = Registry::Get();
    r.Add<EventObject>("EventObject");
    r.Add<EventDetector>("EventDetector");
    r.Add<ViewLink>("ViewLink");
    r.Add<TextLink>("TextLink");
}

}  // namespace kagi
