#pragma once
// Reads PNG files through libpng, the one PNG decoder of the program: a
// row at a time into a packed copy, reduced on the way (RowPacker), so a
// large picture shown smaller is never held whole and decoding it takes
// about the memory of its packed copy. Interlaced files, whose rows are
// complete only after the last pass, are read whole first, then packed the
// same way.

#include <filesystem>
#include <memory>

#include "engine/device/PictureCodec.h"

namespace kagi {

class PngReader {
public:
    /// The picture of `file` reduced to `scale` (RowPacker::TargetSize),
    /// packed: ARGB8888, its alpha Blended when the file has any. Null when
    /// the file is missing, is no PNG or does not decode.
    static std::shared_ptr<const PackedPicture> ReadPacked(const std::filesystem::path& file, float scale);
};

struct PngFile;

/// ReadPacked a few rows at a time, for a main loop with no thread to
/// decode on (PictureCodec::BeginDecodePacked): the same picture, the same
/// failures.
class PngPackedRead final : public PackedDecodeSteps {
public:
    /// Opens `file` and reads its header; null where ReadPacked gives null
    /// for a reason the header shows (no PNG, a bad header).
    static std::unique_ptr<PngPackedRead> Open(const std::filesystem::path& file, float scale);
    ~PngPackedRead() override;

    bool Step(int rows) override;
    std::shared_ptr<const PackedPicture> Result() override { return result_; }

private:
    PngPackedRead() = default;
    std::unique_ptr<PngFile> png_;
    std::shared_ptr<const PackedPicture> result_;
};

/// Writes `rgb` (`size` pixels of 3 bytes, rows `pitch` bytes apart) as a PNG
/// file; false when it cannot be written.
bool WritePng(const std::filesystem::path& file, PixelSize size, const void* rgb, int pitch);

}  // namespace kagi
