#pragma once
// Banner sizes and positions. Sizes are canvas units of the game's
// reference screen (1080 x 1920, y down).

#include "engine/scene/Enum.h"

namespace kagi::sdk {

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    static constexpr int FULL_WIDTH = -1;            ///< width value meaning "the whole screen width"
    static constexpr int SCREEN_WIDTH = 1080;        ///< reference screen width, canvas units
    static constexpr int SCREEN_HEIGHT = 1920;       ///< reference screen height, canvas units
    static constexpr int MIN_ADAPTIVE_HEIGHT = 150;  ///< canvas units
    static constexpr int MAX_ADAPTIVE_HEIGHT = 270;  ///< canvas units

    int width = 0;   ///< canvas units
    int height = 0;  ///< canvas units
    bool adaptive = false;

    /// The adaptive banner size for the current (portrait) orientation and
    /// `width` (FULL_WIDTH: the screen width): the width as given, a height
    /// of a sixth of it within MIN_ADAPTIVE_HEIGHT..MAX_ADAPTIVE_HEIGHT.
    static AdSize CurrentOrientationAnchoredAdaptive(int width);

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

}  // namespace kagi::sdk

KAGI_ENUM_NAMES(kagi::sdk::AdPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)
