#pragma once
// How fast the text window types its pages, as the player sets it.
//
//   Normal   one character per interval of the window; a touch waits for the
//            page to be typed (the window's own pace).
//   Fast     three characters per interval; a touch during typing shows the
//            whole page, the next one turns it.
//   Instant  a page appears whole as it starts.

#include "engine/scene/Enum.h"

namespace kagi {

enum class TextSpeed { Normal, Fast, Instant };

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::TextSpeed, Normal, Fast, Instant)
