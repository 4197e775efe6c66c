#pragma once
// Reads a PNG file a row at a time through libpng, reducing it on the way
// (PictureReducer): a large picture shown smaller is never held whole, so
// decoding it takes about the memory of its reduced size. Read packed, it is
// not held whole at any size: its rows go straight into a packed copy.

#include <filesystem>
#include <memory>

#include "engine/device/Device.h"
#include "engine/device/PackedPicture.h"
#include "platform/SdlHandles.h"

namespace kagi {

class PngReader {
public:
    /// The picture of `file` reduced to `scale` (at most its own size each
    /// way): ARGB8888 when it has alpha, RGB888 otherwise. Null when the file
    /// is not a PNG this reader takes (interlaced ones are not) or does not
    /// decode: the caller then decodes it whole.
    static SurfacePtr ReadReduced(const std::filesystem::path& file, float scale);
    /// As ReadReduced (`scale` 1 keeps the picture's size), packed as its
    /// rows arrive: pixels as ReadReduced's surface holds them.
    static std::shared_ptr<const PackedPicture> ReadPacked(const std::filesystem::path& file, float scale);
};

struct PngFile;

/// ReadPacked a few rows at a time, for a main loop with no thread to
/// decode on (Renderer::BeginDecodePacked): the same picture, the same
/// failures.
class PngPackedRead final : public PackedDecodeSteps {
public:
    /// Opens `file` and reads its header; null where ReadPacked gives null
    /// for a reason the header shows (no PNG, interlaced, a bad header).
    static std::unique_ptr<PngPackedRead> Open(const std::filesystem::path& file, float scale);
    ~PngPackedRead() override;

    bool Step(int rows) override;
    std::shared_ptr<const PackedPicture> Result() override { return result_; }

private:
    PngPackedRead() = default;
    std::unique_ptr<PngFile> png_;
    std::unique_ptr<PackedPicture::Packer> packer_;
    std::shared_ptr<const PackedPicture> result_;
};

}  // namespace kagi
