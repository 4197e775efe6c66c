#pragma once
// How the view controller opens and closes a view: a main view replaces the
// current one, a close-up (Spot) opens over it.

#include "engine/scene/Enum.h"

namespace kagi {

enum class ViewType : int {
    Main = 0,
    Spot = 1,
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::ViewType, Main, Spot)
