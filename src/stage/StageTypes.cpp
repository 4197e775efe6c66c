/*
 * Adds the stage scripts to the type registry in one pass, in an order that follows their
 * inheritance. A new type belongs below the entry of the base its Describe names.
 */
#include "stage/StageTypes.h"

#include "engine/scene/Registry.h"
#include "stage/Classroom1RiddleBalls.h"
#include "stage/Classroom1RiddleBookshelf.h"
#include "stage/Classroom1RiddleCabinet.h"
#include "stage/Classroom2RiddleRansel.h"
#include "stage/EventMatchValues.h"
#include "stage/EventRiddle.h"
#include "stage/EventRiddleSpriteValue.h"
#include "stage/EventRiddleTextValue.h"
#include "stage/EventStatePattern1.h"
#include "stage/EventStatePattern2.h"
#include "stage/EventSwitch.h"
#include "stage/EventText.h"
#include "stage/EventViewTransition.h"
#include "stage/RotateAnimation.h"
#include "stage/e1030.h"
#include "stage/e1035.h"
#include "stage/i1013.h"
#include "stage/i1014.h"

namespace kagi {

void RegisterStageTypes() {
    Registry& r = Registry::Get();
    // Bases before the types that inherit them.
    r.Add<EventRiddle>("EventRiddle");
    r.Add<EventMatchValues>("EventMatchValues");
    r.Add<EventRiddleTextValue>("EventRiddleTextValue");
    r.Add<EventRiddleSpriteValue>("EventRiddleSpriteValue");

    // State and switch events.
    r.Add<EventStatePattern1>("EventStatePattern1");
    r.Add<EventStatePattern2>("EventStatePattern2");
    r.Add<EventSwitch>("EventSwitch");
    r.Add<EventText>("EventText");
    r.Add<EventViewTransition>("EventViewTransition");

    // Classroom stage scripts (after the riddle bases and the event point they inherit).
    r.Add<Classroom1RiddleBalls>("Classroom1RiddleBalls");
    r.Add<Classroom1RiddleBookshelf>("Classroom1RiddleBookshelf");
    r.Add<Classroom1RiddleCabinet>("Classroom1RiddleCabinet");
    r.Add<Classroom2RiddleRansel>("Classroom2RiddleRansel");
    // The Describe of i1013 names only EventBase and that of i1014 names no base, so neither
    // relies on an entry above.
    r.Add<i1013>("i1013");
    r.Add<i1014>("i1014");
    // Both e1030 and e1035 name EventPoint as their base. It is not added in this function, so it
    // must be in the registry before the call.
    r.Add<e1030>("e1030");
    r.Add<e1035>("e1035");
    // Its Describe names no base either, so it could stand anywhere in the list.
    r.Add<RotateAnimation>("RotateAnimation");
}

}  // namespace kagi
