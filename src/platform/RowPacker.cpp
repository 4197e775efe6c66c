#include "platform/RowPacker.h"

#include <algorithm>
#include <cmath>

namespace kagi {
namespace {

// `count` pixels of `row` as ARGB8888 (alpha 255 without an alpha channel),
// the channels at offsets known to the compiler (a decoder's RGB and RGBA
// rows) or, for other layouts, as `layout` says.
template <int BYTES, bool ALPHA>
void ToArgb(const std::uint8_t* row, std::uint32_t* out, std::size_t count) {
    for (std::size_t x = 0; x < count; ++x, row += BYTES) {
        const std::uint32_t alpha = ALPHA ? row[3] : 255u;
        out[x] = alpha << 24 | static_cast<std::uint32_t>(row[0]) << 16 | static_cast<std::uint32_t>(row[1]) << 8 |
                 row[2];
    }
}

void ToArgb(const PictureReducer::Layout& l, const std::uint8_t* row, std::uint32_t* out, std::size_t count) {
    if (l.r == 0 && l.g == 1 && l.b == 2 && l.bytesPerPixel == 4 && l.a == 3) return ToArgb<4, true>(row, out, count);
    if (l.r == 0 && l.g == 1 && l.b == 2 && l.bytesPerPixel == 3 && l.a < 0) return ToArgb<3, false>(row, out, count);
    for (std::size_t x = 0; x < count; ++x, row += l.bytesPerPixel) {
        const std::uint32_t alpha = l.a >= 0 ? row[l.a] : 255u;
        out[x] = alpha << 24 | static_cast<std::uint32_t>(row[l.r]) << 16 | static_cast<std::uint32_t>(row[l.g]) << 8 |
                 row[l.b];
    }
}

}  // namespace

PixelSize RowPacker::TargetSize(PixelSize source, float scale) {
    scale = std::min(scale, 1.0f);
    const auto side = [scale](int length) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(length) * scale)), 1, std::max(length, 1));
    };
    return {side(source.w), side(source.h)};
}

RowPacker::RowPacker(PixelSize source, PictureReducer::Layout layout, PixelSize target, PictureAlpha alpha)
    : layout_(layout), packer_(target, alpha), rows_(source.h) {
    if (target.w == source.w && target.h == source.h) {
        // Kept at its size: each pixel as it is (a clear pixel keeps its colour).
        pixels_.resize(static_cast<std::size_t>(source.w));
        return;
    }
    reducer_ = std::make_unique<PictureReducer>(source, layout, target,
                                                [this](const std::uint32_t* row) { packer_.AddRow(row); });
}

void RowPacker::AddRow(const std::uint8_t* row) {
    if (taken_ >= rows_) return;
    ++taken_;
    if (reducer_) {
        reducer_->AddRow(row);
        return;
    }
    ToArgb(layout_, row, pixels_.data(), pixels_.size());
    packer_.AddRow(pixels_.data());
}

std::shared_ptr<const PackedPicture> RowPacker::Finish() {
    if (taken_ < rows_ || (reducer_ && !reducer_->Done())) return nullptr;
    return packer_.Finish();
}

}  // namespace kagi
