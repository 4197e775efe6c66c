#pragma once
// Which way a touch turns a dial of a riddle.
//
//   OneWay         every touch turns the dial forward (to the next value,
//                  the last back to the first).
//   LowerHalfBack  a touch on the upper half of the dial's hot spot turns
//                  it forward, one on the lower half back.
//   BackZone       the dial's hot spots turn it forward; hot spots whose
//                  Key is DIAL_BACK_KEY, with the dial's Index, turn it back.

#include "engine/scene/Enum.h"

namespace kagi {

enum class DialTurn { OneWay, LowerHalfBack, BackZone };

/// Key of a hot spot that turns the dial of its Index back (DialTurn::BackZone).
inline constexpr const char* DIAL_BACK_KEY = "back";

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::DialTurn, OneWay, LowerHalfBack, BackZone)
