#pragma once
// The screen effect that frames the completion of an event point.

#include "engine/scene/Enum.h"

namespace kagi {

enum class EventEffectType {
    None = 0,               ///< the results at once
    Wait = 1,               ///< 0.75 s, then the results
    DisableInterfaces = 2,  ///< 0.75 s, then every interface view locked for 1 s, then the results
    FadeOut = 3,            ///< 0.3 s, then the results behind a patterned screen fade
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventEffectType, None, Wait, DisableInterfaces, FadeOut)
