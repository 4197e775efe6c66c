/*
 * Decodes a picture file into a PackedPicture, trying the PNG reader first and SDL_image's JPEG
 * decoder when that returns null. A JPEG becomes a whole surface, whose rows then pass one by one
 * through a RowPacker at the wanted scale. Decoding in steps is handed straight to PngPackedRead.
 */
#include "platform/SdlPictureCodec.h"

#include <SDL_image.h>

#include "platform/PngReader.h"
#include "platform/RowPacker.h"
#include "platform/SdlHandles.h"

namespace kagi {
namespace {

// A JPEG file decoded whole; null when it is missing or no JPEG.
SurfacePtr ReadJpeg(const std::filesystem::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (stream == nullptr) return nullptr;
    SurfacePtr image;
    // IMG_isJPG puts the stream back where it was, so the loader reads from the start. Neither
    // call closes the stream.
    if (IMG_isJPG(stream) != 0) image.reset(IMG_LoadJPG_RW(stream));
    SDL_RWclose(stream);
    return image;
}

// `image` packed at `scale` through the row packer; null when it cannot be.
std::shared_ptr<const PackedPicture> PackWhole(SurfacePtr image, float scale) {
    PictureReducer::Layout layout;
    if (!PictureReducer::LayoutOf(*image, layout)) {
        // A pixel format that LayoutOf rejects is converted to ARGB8888 and asked about again. The
        // old surface is freed after the copy is made.
        image.reset(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (image == nullptr || !PictureReducer::LayoutOf(*image, layout)) return nullptr;
    }
    const PixelSize size{image->w, image->h};
    RowPacker packer(size, layout, RowPacker::TargetSize(size, scale),
                     layout.a >= 0 ? PictureAlpha::Blended : PictureAlpha::Opaque);
    for (int y = 0; y < image->h; ++y) {
        // Stepping by pitch rather than by width skips any padding at the row ends.
        packer.AddRow(static_cast<const std::uint8_t*>(image->pixels) + static_cast<std::ptrdiff_t>(y) * image->pitch);
    }
    return packer.Finish();
}

}  // namespace

SdlPictureCodec::SdlPictureCodec() { IMG_Init(IMG_INIT_JPG); }

std::shared_ptr<const PackedPicture> SdlPictureCodec::DecodePacked(const std::filesystem::path& file,
                                                                   float scale) const {
    if (auto packed = PngReader::ReadPacked(file, scale)) return packed;
    SurfacePtr image = ReadJpeg(file);
    return image != nullptr ? PackWhole(std::move(image), scale) : nullptr;
}

std::unique_ptr<PackedDecodeSteps> SdlPictureCodec::BeginDecodePacked(const std::filesystem::path& file,
                                                                      float scale) const {
    return PngPackedRead::Open(file, scale);
}

void SdlPictureCodec::EndDecodeThread() const { SDL_TLSCleanup(); }

}  // namespace kagi
