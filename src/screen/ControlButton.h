#pragma once
// Flags naming the operation buttons a view wants on screen. Values combine
// bitwise (Left | Back = 5); a set is a Flags<ControlButton>.

#include "engine/scene/Enum.h"

namespace kagi {

enum class ControlButton : int {
    None = 0,
    Left = 1,   ///< turn left
    Right = 2,  ///< turn right
    Back = 4,   ///< go back
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::ControlButton, None, Left, Right, Back)
