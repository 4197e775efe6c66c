#pragma once
// An image file of the resource folder, used whole by RawImage and through
// a Sprite by Image. Loading only finds the file; the pixels are decoded
// into a renderer texture the first time the image is drawn (or preloaded,
// or decoded ahead on worker threads), so a scene decodes only what it shows. Loaded textures are cached for the
// whole run, by file.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class Texture : public DrawSource {
public:
    /// The image at resource path `path` ("Sprites/Demo/panel" finds
    /// "<path>.png", then ".jpg", ".jpeg"; a path with its extension is used
    /// as given). Cached; null (warning logged) when no such file exists.
    static std::shared_ptr<Texture> Load(std::string_view path);

    /// An image at `file` known by resource path `path` (use Load, which caches).
    explicit Texture(std::string path, std::filesystem::path file);

    /// Resource path it was loaded by.
    const std::string& Path() const { return path_; }
    /// The file on disk.
    const std::filesystem::path& File() const { return file_; }
    /// Pixel size, read from the file header (no decoding); 0 x 0 when unreadable.
    PixelSize Size() const;
    /// True once decoded on `host`.
    bool DecodedOn(const std::shared_ptr<TextureHost>& host) const { return texture_.On(host); }
    /// Decodes the image on `host` now unless already done; false when it cannot be decoded.
    bool Preload(const std::shared_ptr<TextureHost>& host);
    /// Hands over a decode of this image running on another thread (see
    /// ImageDecoder): the next Acquire on `host` waits for it and makes the
    /// texture from its pixels instead of decoding again.
    void SetPendingDecode(std::shared_future<std::shared_ptr<DecodedImage>> decode,
                          const std::shared_ptr<TextureHost>& host);
    /// True while a decode handed over by SetPendingDecode has not been used.
    bool DecodePending() const { return pending_.valid(); }
    /// Every texture loaded so far, in no particular order.
    static std::vector<std::shared_ptr<Texture>> Loaded();

    /// The texture on `host`, decoded on first use; 0 (warned once) when the file does not decode.
    TextureId Acquire(std::uint32_t part, const std::shared_ptr<TextureHost>& host, PixelSize& size) override;
    /// Size() (one texture, whatever the part).
    PixelSize PartSize(std::uint32_t) const override { return Size(); }

private:
    std::string path_;
    std::filesystem::path file_;
    mutable std::optional<PixelSize> headerSize_;
    HostedTexture texture_;
    std::shared_future<std::shared_ptr<DecodedImage>> pending_;  ///< decode running on a worker, if any
    std::weak_ptr<TextureHost> pendingHost_;                      ///< host the pending decode is for
    std::weak_ptr<TextureHost> failedOn_;  ///< host on which decoding failed (not retried there)
};

}  // namespace kagi
