#pragma once
// Decodes picture files into packed copies (PackedPicture.h) at a reduced
// size, a few rows at a time where the format allows, so that a large
// picture shown smaller is never held whole. The packed pixels are in the
// layout of the renderer the codec belongs to (Renderer::Codec), which
// alone unpacks them. A file's size and alpha are read from its header
// without decoding (ImageHeader.h).
//
// Index: PackedDecodeSteps, PictureCodec.

#include <filesystem>
#include <memory>

#include "engine/device/PackedPicture.h"

namespace kagi {

/// A decode into a packed copy done a few rows at a time (see
/// PictureCodec::BeginDecodePacked).
class PackedDecodeSteps {
public:
    virtual ~PackedDecodeSteps() = default;
    /// Decodes up to `rows` more rows of the file; true once it has ended
    /// (every row read, or failed).
    virtual bool Step(int rows) = 0;
    /// Once Step returned true: the picture, as DecodePacked gives it; null
    /// when the decode failed.
    virtual std::shared_ptr<const PackedPicture> Result() = 0;
};

class PictureCodec {
public:
    virtual ~PictureCodec() = default;
    /// Decodes `file` reduced to `scale` (0 < scale <= 1 of its size; never
    /// above its own size) straight into a packed copy: each texel the
    /// average of the pixels it covers. Any thread, several calls at once.
    /// Null (nothing logged) when the file is missing or does not decode.
    virtual std::shared_ptr<const PackedPicture> DecodePacked(const std::filesystem::path& file, float scale) const = 0;
    /// As DecodePacked, in steps of a few rows, for a main loop that has no
    /// thread to decode on; any thread. Null where this codec cannot for
    /// this file (then DecodePacked decodes the picture whole).
    virtual std::unique_ptr<PackedDecodeSteps> BeginDecodePacked(const std::filesystem::path& file, float scale) const {
        (void)file;
        (void)scale;
        return nullptr;
    }
    /// Called by a thread that ran DecodePacked just before it ends (frees
    /// what the decoding libraries kept for that thread).
    virtual void EndDecodeThread() const {}
};

}  // namespace kagi
