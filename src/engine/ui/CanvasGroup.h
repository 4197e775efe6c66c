#pragma once
// Group opacity: multiplies the alpha of everything drawn in its subtree
// (groups nest: their alphas multiply) and can stop the subtree from taking
// pointer input. A disabled group has no effect.

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          ///< 0 to 1, multiplies the subtree's alpha
    bool interactable = true;    ///< false: controls in the subtree ignore input (they still take hits)
    bool blocksRaycasts = true;  ///< false: the subtree takes no pointer hits; so does alpha 0

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace kagi
