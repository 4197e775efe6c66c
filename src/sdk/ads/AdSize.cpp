/*
 * Derives an adaptive banner size from a width: 1080 gives a height of 180, while 600 gives 100,
 * raised to 150.
 */
#include "sdk/ads/AdSize.h"

#include <algorithm>

namespace kagi::sdk {

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width) {
    const int w = width == FULL_WIDTH ? SCREEN_WIDTH : std::clamp(width, 1, SCREEN_WIDTH);
    return {w, std::clamp(w / 6, MIN_ADAPTIVE_HEIGHT, MAX_ADAPTIVE_HEIGHT), true};
}

}  // namespace kagi::sdk
