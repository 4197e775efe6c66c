#pragma once
// How the main scene was last entered.

#include "engine/scene/Enum.h"

namespace kagi {

enum class LoadType { New = 0, Continue = 1 };

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::LoadType, New, Continue)
