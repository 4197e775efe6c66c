#pragma once
// Reduces a picture while its rows arrive, top first: each texel of the
// result is the average of the source pixels it covers, colours weighted by
// their alpha (clear pixels lend no colour to an edge). Only one row of sums
// is held, so a picture can be reduced straight from a decoder's rows,
// without ever holding it whole.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/device/Device.h"

namespace kagi {

class PictureReducer {
public:
    /// Where a source pixel keeps its channels: bytes per pixel (3 or 4) and
    /// the byte offset of each channel; `a` is -1 for opaque pixels.
    struct Layout {
        int bytesPerPixel = 4;
        int r = 0;
        int g = 1;
        int b = 2;
        int a = 3;
    };

    /// Reduces a picture of `source` pixels laid out as `layout` into
    /// `target` (32 bits a pixel, ARGB8888 or RGB888, at most the source's
    /// size each way), which must outlive the reducer.
    PictureReducer(PixelSize source, Layout layout, SDL_Surface& target);
    /// Takes the next source row (`source.w` pixels); rows past the last are ignored.
    void AddRow(const std::uint8_t* row);
    /// True once every source row has been taken (the target is complete).
    bool Done() const { return nextRow_ >= source_.h; }

    /// Layout of a surface's pixels, when each channel fills a byte of a 3 or
    /// 4 byte pixel; false otherwise (convert the surface first).
    static bool LayoutOf(const SDL_Surface& surface, Layout& layout);

private:
    /// First source row (or column) that output row (column) `index` does not cover.
    static int End(int index, int sourceLength, int targetLength);
    void EmitRow();

    PixelSize source_;
    Layout layout_;
    SDL_Surface& target_;
    std::vector<std::uint64_t> sums_;     ///< r, g, b, weight per output column
    std::vector<std::uint32_t> counts_;   ///< source pixels per output column so far
    std::vector<int> columnEnd_;          ///< first source column after each output column
    int nextRow_ = 0;                     ///< source row AddRow takes next
    int outputRow_ = 0;                   ///< output row being summed
    int outputRowEnd_ = 0;                ///< first source row after it
};

}  // namespace kagi
