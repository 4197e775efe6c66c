#pragma once
// Reduces a picture while its rows arrive, top first: each texel of the
// result is the average of the source pixels it covers, colours weighted by
// their alpha (clear pixels lend no colour to an edge). Only one row of sums
// is held, so a picture can be reduced straight from a decoder's rows,
// without ever holding it whole; the rows of the result go one at a time to a
// function (which packs them: RowPacker).

#include <SDL.h>

#include <cstdint>
#include <functional>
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

    /// Takes each row of the result, top first: `width` pixels of 32 bits
    /// (ARGB8888: alpha in the top byte, 255 for opaque sources), valid
    /// during the call.
    using RowSink = std::function<void(const std::uint32_t* row)>;

    /// Reduces a picture of `source` pixels laid out as `layout` to `target`
    /// pixels (at most the source's size each way), each row of the result
    /// handed to `sink` as soon as it is complete.
    PictureReducer(PixelSize source, Layout layout, PixelSize target, RowSink sink);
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
    PixelSize target_;
    RowSink sink_;
    std::vector<std::uint32_t> out_;     ///< the output row being handed to the sink
    std::vector<std::uint64_t> sums_;    ///< r, g, b, weight per output column
    std::vector<std::uint32_t> counts_;  ///< source pixels per output column so far
    std::vector<int> columnEnd_;         ///< first source column after each output column
    int nextRow_ = 0;                    ///< source row AddRow takes next
    int outputRow_ = 0;                  ///< output row being summed
    int outputRowEnd_ = 0;               ///< first source row after it
};

}  // namespace kagi
