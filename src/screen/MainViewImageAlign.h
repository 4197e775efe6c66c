#pragma once
// Where a main view's scroll position is put when it is opened: at the
// picture's left end, its centre step or its right end; None keeps the
// position it had.

#include "engine/scene/Enum.h"

namespace kagi {

enum class MainViewImageAlign : int {
    None = 0,
    Left = 1,
    Center = 2,
    Right = 3,
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::MainViewImageAlign, None, Left, Center, Right)
