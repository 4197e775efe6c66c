/*
 * Registers the group's three public fields by name; it applies none of their effects itself.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Registry.h"

namespace kagi {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace kagi
