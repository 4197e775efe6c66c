#pragma once
// An image file of the resource folder, used whole by RawImage and through
// a Sprite by Image. Loading only finds the file; the pixels are decoded
// into a renderer texture the first time the image is drawn (or preloaded,
// or decoded ahead on worker threads), so a scene decodes only what it shows.
// Texture objects are cached for the whole run, by file; their renderer
// textures may be released (the picture cache does, see PictureCache.h) and
// are then decoded again when next drawn.
//
// A picture drawn smaller than its size is made smaller, at about one texel
// per pixel where it is drawn (never larger than the file): it takes less
// memory and draws faster. Drawn larger later, it is made again at the larger scale.

#include <algorithm>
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
    /// Pixel size of the file, read from its header (no decoding); 0 x 0 when unreadable.
    PixelSize Size() const;
    /// Bytes the picture holds on `host` (its texture, a finished decode waiting to be used).
    std::size_t HeldBytes(const std::shared_ptr<TextureHost>& host) const;
    /// Frees the texture and any decode waiting to be used; the next draw decodes again.
    void Release();
    /// Host frame (TextureHost::frame) in which the picture was last in a drawn list or decoded ahead.
    long long LastUse() const { return lastUse_; }
    /// Records that the picture is in use in host frame `frame`.
    void MarkUse(long long frame) { lastUse_ = std::max(lastUse_, frame); }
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
    /// Scale a texture is made at for a draw at `drawScale` (whole steps of 1/64, at most 1).
    static float MadeScale(float drawScale);
    /// Every texture loaded so far, in no particular order.
    static std::vector<std::shared_ptr<Texture>> Loaded();
    /// While it lives, every Load on this thread (cached or not) appends its
    /// texture to `into`: which pictures some loading code names.
    class Collector {
    public:
        explicit Collector(std::vector<std::shared_ptr<Texture>>& into);
        ~Collector();
        Collector(const Collector&) = delete;
        Collector& operator=(const Collector&) = delete;

    private:
        std::vector<std::shared_ptr<Texture>>* previous_;
    };

    /// The texture on `host`, decoded on first use (at `drawScale` when below 1,
    /// see the header comment); 0 (warned once) when the file does not decode.
    TextureId Acquire(std::uint32_t part, const std::shared_ptr<TextureHost>& host, PixelSize& size,
                      float drawScale = 1.0f) override;
    /// Size() (one texture, whatever the part).
    PixelSize PartSize(std::uint32_t) const override { return Size(); }

private:
    std::string path_;
    std::filesystem::path file_;
    mutable std::optional<PixelSize> headerSize_;
    HostedTexture texture_;
    float madeScale_ = 1.0f;  ///< texture size / file size
    long long lastUse_ = -1;
    std::shared_future<std::shared_ptr<DecodedImage>> pending_;  ///< decode running on a worker, if any
    std::weak_ptr<TextureHost> pendingHost_;                      ///< host the pending decode is for
    std::weak_ptr<TextureHost> failedOn_;  ///< host on which decoding failed (not retried there)
};

}  // namespace kagi
