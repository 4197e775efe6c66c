#pragma once
// The picture codec of SdlRenderer: PNG files through libpng (PngReader), a
// few rows at a time; JPEG files through SDL_image, decoded whole and then
// packed by the same row packer (RowPacker). Packed pixels are ARGB8888;
// SdlRenderer unpacks them into ARGB8888 textures, or RGB888 ones for
// opaque pictures.

#include "engine/device/PictureCodec.h"

namespace kagi {

class SdlPictureCodec final : public PictureCodec {
public:
    /// Sets SDL_image's JPEG decoder up (on the calling thread, so that
    /// decodes may then run on several threads at once).
    SdlPictureCodec();
    std::shared_ptr<const PackedPicture> DecodePacked(const std::filesystem::path& file, float scale) const override;
    /// PNG files only (PngPackedRead); others decode whole.
    std::unique_ptr<PackedDecodeSteps> BeginDecodePacked(const std::filesystem::path& file, float scale) const override;
    /// Frees SDL's per-thread state (its error text), which SDL frees by
    /// itself only for threads it made.
    void EndDecodeThread() const override;
};

}  // namespace kagi
