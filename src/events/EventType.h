#pragma once
// How the player completes an event point.

#include "engine/scene/Enum.h"

namespace kagi {

enum class EventType {
    Tap = 0,            ///< a touch on a hot spot with the key "Tap"
    TapItem = 1,        ///< a tap on an item shown in the item close-up
    UseItem = 2,        ///< the selected item used on a hot spot with the key "UseItem"
    UseItemOneWay = 3,  ///< one item, selected, used on another shown in the close-up
    UseItemTwoWay = 4,  ///< two items combined in the close-up, in either order
    Riddle = 5,         ///< a riddle solved
    GameClear = 6,      ///< a touch clears the game; the point never becomes done
    Original = 7,       ///< completed by a stage script
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventType, Tap, TapItem, UseItem, UseItemOneWay, UseItemTwoWay, Riddle, GameClear, Original)
