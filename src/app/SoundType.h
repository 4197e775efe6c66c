#pragma once
// The shared sound effects every screen plays. The number of a value is the
// index of its clip in SoundManager::audioClips.

#include "engine/scene/Enum.h"

namespace kagi {

enum class SoundType {
    Done = 0,       ///< an event point completes without handing out an item
    GetItem = 1,    ///< an event point hands out an item
    Select = 2,     ///< any button press
    GameClear = 3,  ///< the game is cleared
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::SoundType, Done, GetItem, Select, GameClear)
