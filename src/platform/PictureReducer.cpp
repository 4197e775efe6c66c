/*
 * Averages boxes of source pixels into a smaller picture in a single pass. The constructor fixes
 * where each output column ends; AddRow adds source rows into per-column sums, and once the
 * current output row has all its source rows, EmitRow divides the sums, hands the row to the sink
 * and clears them for the next. Rows carry no index, so they must arrive in order.
 */
#include "platform/PictureReducer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace kagi {

PictureReducer::PictureReducer(PixelSize source, Layout layout, PixelSize target, RowSink sink)
    : source_(source), layout_(layout), target_(target), sink_(std::move(sink)) {
    assert(target.w > 0 && target.h > 0 && target.w <= source.w && target.h <= source.h);
    sums_.assign(static_cast<std::size_t>(target.w) * 4, 0);
    counts_.assign(static_cast<std::size_t>(target.w), 0);
    out_.resize(static_cast<std::size_t>(target.w));
    columnEnd_.resize(static_cast<std::size_t>(target.w));
    for (int x = 0; x < target.w; ++x) columnEnd_[static_cast<std::size_t>(x)] = End(x, source.w, target.w);
    outputRowEnd_ = End(0, source.h, target.h);
}

// Reducing 10 to 4 gives ends 2, 5, 7, 10: the spans abut, so no source pixel is skipped or
// counted twice. The product is taken in 64 bits because index times length can overflow an int.
int PictureReducer::End(int index, int sourceLength, int targetLength) {
    const int start = static_cast<int>(static_cast<long long>(index) * sourceLength / targetLength);
    const int end = static_cast<int>((static_cast<long long>(index) + 1) * sourceLength / targetLength);
    return std::min(std::max(end, start + 1), sourceLength);
}

bool PictureReducer::LayoutOf(const SDL_Surface& surface, Layout& layout) {
    const SDL_PixelFormat& f = *surface.format;
    if (f.palette != nullptr || (f.BytesPerPixel != 3 && f.BytesPerPixel != 4)) return false;
    if (f.Rshift % 8 != 0 || f.Gshift % 8 != 0 || f.Bshift % 8 != 0 || (f.Amask != 0 && f.Ashift % 8 != 0))
        return false;
    // A colour key marks clear pixels by colour rather than alpha, so they would be averaged in as
    // opaque.
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) == SDL_TRUE) return false;
    // Byte offsets of the channels within a pixel in memory (little-endian words).
    auto offset = [&](int shift) {
        // In a 4 byte pixel, shift 16 is byte 2 on little-endian machines and byte 1 on big-endian
        // ones.
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : f.BytesPerPixel - 1 - shift / 8;
    };
    layout = {f.BytesPerPixel, offset(f.Rshift), offset(f.Gshift), offset(f.Bshift),
              f.Amask != 0 ? offset(f.Ashift) : -1};
    return true;
}

void PictureReducer::AddRow(const std::uint8_t* row) {
    if (Done()) return;
    const int bytes = layout_.bytesPerPixel;
    int sx = 0;
    for (int x = 0; x < target_.w; ++x) {
        std::uint64_t* sum = &sums_[static_cast<std::size_t>(x) * 4];
        const int end = columnEnd_[static_cast<std::size_t>(x)];
        // sx carries on from the previous column, so end - sx is this column's width.
        counts_[static_cast<std::size_t>(x)] += static_cast<std::uint32_t>(end - sx);
        for (; sx < end; ++sx) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(sx) * bytes;
            const std::uint32_t weight = layout_.a >= 0 ? p[layout_.a] : 255u;
            sum[0] += static_cast<std::uint64_t>(p[layout_.r]) * weight;
            sum[1] += static_cast<std::uint64_t>(p[layout_.g]) * weight;
            sum[2] += static_cast<std::uint64_t>(p[layout_.b]) * weight;
            sum[3] += weight;
        }
    }
    ++nextRow_;
    if (nextRow_ >= outputRowEnd_) EmitRow();
}

void PictureReducer::EmitRow() {
    std::uint32_t* out = out_.data();
    for (int x = 0; x < target_.w; ++x) {
        const std::uint64_t* sum = &sums_[static_cast<std::size_t>(x) * 4];
        const std::uint64_t count = std::max<std::uint32_t>(counts_[static_cast<std::size_t>(x)], 1);
        const std::uint64_t weight = sum[3];
        auto channel = [&](std::uint64_t s) {
            // A fully clear box has weight 0 and must not be divided by. Half the divisor is added
            // to round to nearest: one opaque red and one clear pixel give red 255, alpha 128.
            return weight == 0 ? 0u : static_cast<Uint32>((s + weight / 2) / weight);
        };
        const auto alpha = static_cast<Uint32>((weight + count / 2) / count);
        out[x] = (alpha << 24) | (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
    }
    sink_(out);
    std::fill(sums_.begin(), sums_.end(), 0);
    std::fill(counts_.begin(), counts_.end(), 0);
    ++outputRow_;
    if (outputRow_ < target_.h) outputRowEnd_ = End(outputRow_, source_.h, target_.h);
}

}  // namespace kagi
