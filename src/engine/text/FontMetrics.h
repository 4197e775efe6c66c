#pragma once
// What the layout needs to know of a font: how far each character advances
// the pen and how far apart lines are. The renderer implements it over the
// loaded font; tests use a fixed-width stand-in.

namespace kagi {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    /// Horizontal advance of one code point, in pixels (0 or more).
    virtual float Advance(char32_t codePoint) const = 0;

    /// Distance from the top of one line to the top of the next at line
    /// spacing 1, in pixels; also the height of a single line.
    virtual float LineHeight() const = 0;
};

}  // namespace kagi
