#pragma once
// Key names as SDL writes them ("Escape", "Return", "F11", "AC Back"), for
// the scripted driver and logs. Only the keys the engine tells apart have one.

#include <array>
#include <string_view>
#include <utility>

#include "engine/device/Device.h"

namespace kagi {

/// The named keys: SDL's name and the engine key it arrives as.
inline constexpr std::array<std::pair<std::string_view, Key>, 6> KEY_NAMES{{
    {"Escape", Key::Escape},
    {"AC Back", Key::Escape},  // a phone's back key arrives as Escape
    {"Return", Key::Return},
    {"Space", Key::Space},
    {"F11", Key::F11},
    {"F2", Key::F2},
}};

/// The key named `name` (exact, case-sensitive), or Key::None.
inline Key KeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : KEY_NAMES) {
        if (keyName == name) return key;
    }
    return Key::None;
}

}  // namespace kagi
