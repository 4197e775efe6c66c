#pragma once
// Reads the pixel size (and depth) of a PNG or JPEG file from its header, without
// decoding the image, so layout (preserveAspect) can use it before the image
// is ever drawn, and whether every pixel is opaque, so drawing can leave out
// what such a picture hides before it is decoded.

#include <filesystem>
#include <optional>

#include "engine/device/Renderer.h"

namespace kagi {

/// What an image file's header says.
struct ImageInfo {
    PixelSize size;          ///< pixels
    int bitsPerChannel = 8;  ///< PNG bit depth (1 to 16), JPEG sample precision
    /// True when the file holds no alpha at all: a JPEG, or a PNG without an
    /// alpha channel and without a transparency chunk (tRNS) before its pixels.
    /// False when that cannot be told (a PNG cut short before its pixels).
    bool opaque = false;
};

class ImageHeader {
public:
    /// Width and height stored in the file; nullopt when the file cannot be
    /// read or is neither PNG nor JPEG.
    static std::optional<PixelSize> ReadSize(const std::filesystem::path& file);
    /// Size and depth stored in the file; nullopt as for ReadSize.
    static std::optional<ImageInfo> Read(const std::filesystem::path& file);
};

}  // namespace kagi
