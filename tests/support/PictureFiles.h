#pragma once
// Pictures made into textures for tests of the renderer and the picture
// cache: through the renderer's own codec, or decoded by SDL_image as a
// reference that the codec's pictures are compared with.

#include <SDL_image.h>

#include <filesystem>

#include "engine/device/PictureCodec.h"
#include "engine/device/Renderer.h"
#include "platform/SdlHandles.h"

namespace kagi::test {

/// `file` decoded by `renderer`'s codec at `scale` and unpacked; 0 (and
/// size 0 x 0) when it does not decode.
inline TextureId LoadPicture(Renderer& renderer, const std::filesystem::path& file, float scale = 1.0f,
                             PixelSize* size = nullptr) {
    if (size != nullptr) *size = {};
    const auto picture = renderer.Codec().DecodePacked(file, scale);
    if (picture == nullptr) return 0;
    const TextureId id = renderer.UnpackTexture(*picture);
    if (id != 0 && size != nullptr) *size = picture->Size();
    return id;
}

/// `file` decoded whole by SDL_image, packed as it is and unpacked by
/// `renderer`: the picture as another decoder sees it, drawn by the same
/// texture path. 0 (and size 0 x 0) on failure.
inline TextureId LoadReference(Renderer& renderer, const std::filesystem::path& file, PixelSize* size = nullptr) {
    if (size != nullptr) *size = {};
    SurfacePtr image(IMG_Load(file.string().c_str()));
    if (image == nullptr) return 0;
    const bool alpha = image->format->Amask != 0 || image->format->palette != nullptr ||
                       SDL_HasColorKey(image.get()) == SDL_TRUE;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb == nullptr) return 0;
    PackedPicture::Packer packer({argb->w, argb->h}, alpha ? PictureAlpha::Blended : PictureAlpha::Opaque);
    for (int y = 0; y < argb->h; ++y) {
        packer.AddRow(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch));
    }
    const auto picture = packer.Finish();
    const TextureId id = picture != nullptr ? renderer.UnpackTexture(*picture) : 0;
    if (id != 0 && size != nullptr) *size = {argb->w, argb->h};
    return id;
}

}  // namespace kagi::test
