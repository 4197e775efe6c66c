#pragma once
// Group opacity: multiplies the alpha of everything drawn in its subtree and
// can stop the subtree from taking pointer input.

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace kagi {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;           ///< 0 to 1, multiplies the subtree's alpha
    bool interactable = true;     ///< false: controls in the subtree ignore input
    bool blocksRaycasts = true;   ///< false: the subtree takes no pointer hits

    static void Describe(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

}  // namespace kagi
