/*
 * Start launches one endless coroutine that carries the whole cycle, with its position kept in
 * CurrentColorIndex on the component.
 */
#include "stage/i1014.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {

void i1014::Start() {
    if (Colors.empty()) {
        Log::Warning("i1014: " + gameObject().Path() + ": Colors is empty; the colour does not change");
        return;
    }
    world().StartRoutine(gameObject(), CycleColors(Handle<i1014>(this)));
}

// The object may go during a wait, so the coroutine holds a handle and resolves it again on each
// pass; a null result ends it.
Routine i1014::CycleColors(Handle<i1014> self) {
    const WaitForSeconds wait{COLOR_INTERVAL};
    for (;;) {
        i1014* item = self.Get();
        if (item == nullptr) co_return;
        const std::size_t count = item->Colors.size();
        // Scene data can set the index, so with three colours a 5 or a -1 becomes 0 before it is
        // used.
        if (item->CurrentColorIndex < 0 || static_cast<std::size_t>(item->CurrentColorIndex) >= count) {
            item->CurrentColorIndex = 0;
        }
        if (Image* image = item->ColorImage.Get())
            image->color = item->Colors[static_cast<std::size_t>(item->CurrentColorIndex)];
        item->CurrentColorIndex += 1;
        if (static_cast<std::size_t>(item->CurrentColorIndex) >= count) item->CurrentColorIndex = 0;
        co_await wait;
    }
}

void i1014::Describe(TypeBuilder<i1014>& t) {
    t.Field("Colors", &i1014::Colors)
        .Field("ColorImage", &i1014::ColorImage)
        .Field("CurrentColorIndex", &i1014::CurrentColorIndex);
}

}  // namespace kagi
