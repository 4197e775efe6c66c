#pragma once
// Reads the pixel size of a PNG or JPEG file from its header, without
// decoding the image, so layout (preserveAspect) can use it before the image
// is ever drawn.

#include <filesystem>
#include <optional>

#include "engine/device/Device.h"

namespace kagi {

class ImageHeader {
public:
    /// Width and height stored in the file; nullopt when the file cannot be
    /// read or is neither PNG nor JPEG.
    static std::optional<PixelSize> ReadSize(const std::filesystem::path& file);
};

}  // namespace kagi
