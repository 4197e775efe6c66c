#pragma once
// When the advertising stand-in delivers its reports (load results, ad
// events, the initialisation completion). Either way they come from the
// SDK's own report thread.

#include "engine/scene/Enum.h"

namespace kagi::sdk {

enum class AdReporting {
    /// Reports land only while the main loop waits inside AdSdk::Tick, at a
    /// fixed point of a frame: runs repeat exactly (the default, for tests).
    Frame,
    /// Reports land as soon as they are due, at any moment of a frame, as a
    /// real SDK's do; the report thread also waits a random fraction of a
    /// millisecond before each one so they spread over the frame.
    Free,
};

}  // namespace kagi::sdk

// Read with EnumFromWord ("frame", "free", any case).
KAGI_ENUM_NAMES(kagi::sdk::AdReporting, Frame, Free)
