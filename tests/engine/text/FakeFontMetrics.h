#pragma once
// Fixed-width font for layout tests: every character (spaces included)
// advances 10 px, lines are 20 px high, so widths read as character counts.

#include "engine/text/FontMetrics.h"

namespace kagi::test {

class FakeFontMetrics : public FontMetrics {
public:
    static constexpr float ADVANCE = 10.0f;
    static constexpr float LINE_HEIGHT = 20.0f;

    float Advance(char32_t) const override { return ADVANCE; }
    float LineHeight() const override { return LINE_HEIGHT; }
};

}  // namespace kagi::test
