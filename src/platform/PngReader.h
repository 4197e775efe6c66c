#pragma once
// Reads a PNG file a row at a time through libpng, reducing it on the way
// (PictureReducer): a large picture shown smaller is never held whole, so
// decoding it takes about the memory of its reduced size.

#include <filesystem>

#include "engine/device/Device.h"
#include "platform/SdlHandles.h"

namespace kagi {

class PngReader {
public:
    /// The picture of `file` reduced to `size` (at most its own size each
    /// way): ARGB8888 when it has alpha, RGB888 otherwise. Null when the file
    /// is not a PNG this reader takes (interlaced ones are not) or does not
    /// decode: the caller then decodes it whole.
    static SurfacePtr ReadReduced(const std::filesystem::path& file, float scale);
};

}  // namespace kagi
