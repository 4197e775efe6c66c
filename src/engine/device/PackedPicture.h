#pragma once
// A decoded picture kept in memory compressed (LZ4), in strips of whole
// rows: a picture released from the renderer is made again from it in a few
// milliseconds instead of decoding its file. Flat art packs to a few percent
// of its pixels' bytes (a 2700 x 1300 wall: 14 MB of pixels, a few hundred
// KB packed), and unpacks at several GB/s.
//
// Pixels are 32 bits each, in the layout of the renderer that packed them
// (PictureCodec::DecodePacked); only that renderer unpacks them
// (Renderer::UnpackTexture). Strips are packed apart, so a picture is packed
// while its rows arrive and unpacked a strip at a time, never needing a
// second whole copy of its pixels. Immutable once made: threads may share it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/Renderer.h"

namespace kagi {

class PackedPicture {
public:
    /// Raw bytes of pixels a strip holds at most (it holds at least one row).
    static constexpr std::size_t STRIP_BYTES = 256 * 1024;

    /// Packs a picture's rows as they arrive, top first.
    class Packer {
    public:
        /// A picture of `size` pixels (both at least 1) of 4 bytes each.
        Packer(PixelSize size, PictureAlpha alpha);
        /// Takes the next row: size.w pixels. Rows past the last are ignored.
        void AddRow(const std::uint32_t* row);
        /// The packed picture once every row was taken; null before that,
        /// or when the compressor failed. The packer is spent afterwards.
        std::shared_ptr<const PackedPicture> Finish();

    private:
        void PackStrip();

        std::unique_ptr<PackedPicture> picture_;
        std::vector<std::uint32_t> strip_;  ///< rows of the strip being filled
        int rowsInStrip_ = 0;
        int rowsTaken_ = 0;
        bool failed_ = false;
    };

    /// Pixel size.
    PixelSize Size() const { return size_; }
    /// Whether the pixels carry alpha.
    PictureAlpha Alpha() const { return alpha_; }
    /// Rows of every strip but the last (which may have fewer).
    int StripRows() const { return stripRows_; }
    /// Number of strips.
    int Strips() const { return static_cast<int>(strips_.size()); }
    /// Rows of strip `index` (0 <= index < Strips()).
    int RowsOf(int index) const;
    /// Unpacks strip `index` into `out`: RowsOf(index) rows of Size().w
    /// pixels, without padding. False (out undefined) for a bad index or
    /// damaged data.
    bool Unpack(int index, std::uint32_t* out) const;
    /// Bytes held: the packed data and the table of strips.
    std::size_t Bytes() const;

private:
    struct Strip {
        std::size_t offset = 0;  ///< in data_
        int bytes = 0;           ///< packed size
    };
    PackedPicture() = default;

    PixelSize size_;
    PictureAlpha alpha_ = PictureAlpha::Opaque;
    int stripRows_ = 1;
    std::vector<Strip> strips_;
    std::vector<char> data_;
};

}  // namespace kagi
