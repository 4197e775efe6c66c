#pragma once
// Looks of a screen transition. The number of a value is the index of the
// overlay layer it uses in ScreenManager::EffectViews.

#include "engine/scene/Enum.h"

namespace kagi {

enum class ScreenTransitionType {
    Default = 0,   ///< layer 0: the plain fade of FadeOut and FadeIn
    Pattern1 = 1,  ///< layer 1: the patterned wipe of the event effects
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::ScreenTransitionType, Default, Pattern1)
