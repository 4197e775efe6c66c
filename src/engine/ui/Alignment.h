#pragma once
// Where content sits inside a box (text in a label, a row in a layout group):
// vertical part first (Upper, Middle, Lower), then horizontal (Left, Center, Right).

#include "engine/scene/Enum.h"

namespace kagi {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 (left), 0.5 (centre) or 1 (right).
inline float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
/// 0 (top), 0.5 (middle) or 1 (bottom).
inline float VerticalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                LowerCenter, LowerRight)
