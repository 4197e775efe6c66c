#pragma once
// A picture for an Image: a texture (the whole image file). Loaded through
// the resource folder like Texture and cached by path; decoding waits for
// the first draw.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Texture.h"

namespace kagi {

class Sprite {
public:
    /// The sprite of the image at resource path `path` (see Texture::Load);
    /// cached; null (warning logged) when the image file is missing.
    static std::shared_ptr<Sprite> Load(std::string_view path);

    /// The whole of `texture` (use Load, which caches).
    explicit Sprite(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    /// The image it shows (never null).
    Texture& GetTexture() const { return *texture_; }
    /// Pixel size of the image (from its file header).
    PixelSize Size() const { return texture_->Size(); }
    /// Resource path of the image.
    const std::string& Path() const { return texture_->Path(); }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace kagi
