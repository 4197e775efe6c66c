#pragma once
// Flags naming the interface views of the game screen that the game
// controller can lock (disable) or hide (make inactive). Values combine
// bitwise: the text window locks Operation | ItemList | Event (19).

#include "engine/scene/Enum.h"

namespace kagi {

enum class InterfaceViews : int {
    None = 0,
    Operation = 1,  ///< the operation buttons
    ItemList = 2,   ///< the item bar
    Item = 4,       ///< the item close-up
    Menu = 8,       ///< the menu
    Event = 16,     ///< touch detection on the game area
    All = -1,       ///< every view above
};

/// A set of interface views.
using InterfaceViewsMask = Flags<InterfaceViews>;

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::InterfaceViews, None, Operation, ItemList, Item, Menu, Event, All)
