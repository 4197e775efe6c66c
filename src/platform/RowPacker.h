#pragma once
// Packs a decoded picture as its rows arrive, top first, reduced on the way
// where it is to be smaller (PictureReducer): the one path from a decoder's
// rows to a packed copy (PackedPicture.h), whether the rows come a few at a
// time from a file (PngReader) or from a picture decoded whole. Packed
// pixels are ARGB8888 (alpha 255 in opaque pictures).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/PackedPicture.h"
#include "platform/PictureReducer.h"

namespace kagi {

class RowPacker {
public:
    /// The size a picture of `source` pixels is packed at for `scale`: each
    /// side scaled and rounded, at least 1 and at most the source's.
    static PixelSize TargetSize(PixelSize source, float scale);

    /// Rows of `source` pixels laid out as `layout`, packed at `target`
    /// (TargetSize); `alpha` says whether the packed pixels carry alpha.
    RowPacker(PixelSize source, PictureReducer::Layout layout, PixelSize target, PictureAlpha alpha);
    RowPacker(const RowPacker&) = delete;
    RowPacker& operator=(const RowPacker&) = delete;
    /// Takes the next source row (`source.w` pixels); rows past the last are ignored.
    void AddRow(const std::uint8_t* row);
    /// The packed picture once every source row was taken; null before
    /// that or when packing failed. The packer is spent afterwards.
    std::shared_ptr<const PackedPicture> Finish();

private:
    PictureReducer::Layout layout_;
    PackedPicture::Packer packer_;
    std::unique_ptr<PictureReducer> reducer_;  ///< null when kept at its size
    std::vector<std::uint32_t> pixels_;        ///< a row as 32-bit pixels, when kept at its size
    int rows_ = 0;                             ///< source rows of the picture
    int taken_ = 0;                            ///< source rows taken so far
};

}  // namespace kagi
