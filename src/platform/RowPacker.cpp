#include "platform/RowPacker.h"

#include <algorithm>
#include <cmath>

namespace kagi {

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
    const PictureReducer::Layout& l = layout_;
    for (std::size_t x = 0; x < pixels_.size(); ++x) {
        const std::uint8_t* p = row + x * static_cast<std::size_t>(l.bytesPerPixel);
        const std::uint32_t alpha = l.a >= 0 ? p[l.a] : 255u;
        pixels_[x] = alpha << 24 | static_cast<std::uint32_t>(p[l.r]) << 16 | static_cast<std::uint32_t>(p[l.g]) << 8 | p[l.b];
    }
    packer_.AddRow(pixels_.data());
}

std::shared_ptr<const PackedPicture> RowPacker::Finish() {
    if (taken_ < rows_ || (reducer_ && !reducer_->Done())) return nullptr;
    return packer_.Finish();
}

}  // namespace kagi
