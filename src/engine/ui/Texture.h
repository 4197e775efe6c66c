#pragma once
// An image file of the resource folder, used whole by RawImage and through
// a Sprite by Image. Loading only finds the file; the pixels are decoded
// into a renderer texture the first time the image is drawn (or preloaded,
// or decoded ahead on worker threads), so a scene decodes only what it shows.
// Texture objects are cached for the whole run, by file; their renderer
// textures may be released (the picture cache does, see PictureCache.h).
//
// Next to the renderer texture a picture keeps a packed copy of its decoded
// pixels (PackedPicture.h, a few percent of their bytes), made by the
// workers that decode ahead or by the first decode at a draw: a texture
// released is made again from it in a few milliseconds, without decoding
// the file. The picture cache releases packed copies too, under a budget of
// their own; a picture without either is decoded again when next drawn.
//
// On a renderer that streams large pictures (RendererCaps::streamedBytes) a
// large picture's texture holds only its packed copy and is drawn from it a
// strip at a time: it holds no texture bytes of its own, and releasing the
// packed copy releases that texture too.
//
// A picture drawn smaller than its size is made smaller, at about one texel
// per pixel where it is drawn (never larger than the file): it takes less
// memory and draws faster. Drawn larger later, it is made again at the larger scale.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/PackedPicture.h"
#include "engine/ui/DrawList.h"
#include "engine/device/ImageHeader.h"
#include "engine/ui/PendingDecode.h"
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
    /// Bytes of the renderer texture the picture holds on `host` (4 a
    /// texel); 0 for one drawn from its packed copy (see the header comment).
    std::size_t HeldBytes(const std::shared_ptr<TextureHost>& host) const;
    /// Texel size of the renderer texture on `host`; 0 x 0 when there is none.
    PixelSize MadeSize(const std::shared_ptr<TextureHost>& host) const {
        return texture_.On(host) ? texture_.size : PixelSize{};
    }
    /// Bytes of the packed copy the picture holds for `host`, with a decode
    /// ahead that has delivered and is not used yet.
    std::size_t PackedBytes(const std::shared_ptr<TextureHost>& host) const;
    /// Frees the renderer texture; the packed copy stays, so the next draw
    /// only unpacks it.
    void ReleaseTexture();
    /// Frees the texture, the packed copy and any decode waiting to be used;
    /// the next draw decodes again.
    void Release();
    /// Frees the packed copy (and a decode waiting to be used); the texture
    /// stays, unless it is drawn from that copy.
    void ReleasePacked();
    /// Its file was saved again: frees all as Release does (its size stays
    /// the one first read) and counts a new Version, so that a draw list showing it
    /// differs from the last drawn and the next draw decodes the new file.
    void FileChanged();
    /// Content version drawn with it (DrawItem::version); 0 on creation, one more per FileChanged.
    std::uint64_t Version() const { return version_; }
    /// Host frame (TextureHost::frame) in which the picture was last in a drawn list or decoded ahead.
    long long LastUse() const { return lastUse_; }
    /// Records that the picture is in use in host frame `frame`.
    void MarkUse(long long frame) { lastUse_ = std::max(lastUse_, frame); }
    /// True once decoded on `host` (a texture made).
    bool DecodedOn(const std::shared_ptr<TextureHost>& host) const { return texture_.On(host); }
    /// True when its texture on `host` serves a draw at made scale `scale` (see MadeScale).
    bool MadeFor(const std::shared_ptr<TextureHost>& host, float scale) const {
        return texture_.On(host) && madeScale_ >= scale;
    }
    /// True when a texture or a packed copy on `host` serves a draw at made
    /// scale `scale` (see MadeScale) without decoding the file.
    bool Prepared(const std::shared_ptr<TextureHost>& host, float scale) const;
    /// Decodes the image on `host` now unless already done; false when it cannot be decoded.
    bool Preload(const std::shared_ptr<TextureHost>& host);
    /// Hands over a decode of this image queued for workers (see
    /// ImageDecoder): the next Acquire on `host` takes its packed copy
    /// (waiting only while a worker is decoding it), or decodes the picture
    /// itself when no worker has started it.
    void SetPendingDecode(std::shared_ptr<PendingDecode> decode, const std::shared_ptr<TextureHost>& host);
    /// True while a decode handed over by SetPendingDecode has not been used.
    bool DecodePending() const { return pending_ != nullptr; }
    /// The decode handed over for `host`, if one is pending.
    const std::shared_ptr<PendingDecode>& Pending(const std::shared_ptr<TextureHost>& host) const;
    /// Scale a texture is made at for a draw at `drawScale` (whole steps of 1/64, at most 1).
    static float MadeScale(float drawScale);
    /// Notes that the picture is to be drawn at `unitsPerPixel` canvas units
    /// per pixel of its file (the largest noted holds): what is decoded and
    /// made ahead of its first draw is then made large enough for that draw.
    void ExpectDrawScale(float unitsPerPixel) { expectedScale_ = std::max(expectedScale_, unitsPerPixel); }
    /// Made scale of the picture decoded or made ahead for a surface of
    /// `decodeScale` (TextureHost::decodeScale, surface pixels per canvas
    /// unit): one texel per canvas unit, or as large as ExpectDrawScale asks.
    float AheadScale(float decodeScale) const { return MadeScale(std::max(decodeScale, decodeScale * expectedScale_)); }
    /// Every texture loaded so far, in no particular order.
    static std::vector<std::shared_ptr<Texture>> Loaded();
    /// Loaded() into `into` (emptied first; its capacity is kept: every frame's trim).
    static void Loaded(std::vector<std::shared_ptr<Texture>>& into);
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
    /// The texture's size while one is made (at its made scale), else Size().
    PixelSize MadeSize(std::uint32_t) const override { return texture_.id != 0 ? texture_.size : Size(); }
    /// True when the file's header says it holds no alpha (ImageHeader).
    bool Opaque(std::uint32_t) const override;

private:
    /// Makes the packed copy current: from the pending decode when there is
    /// one, else by decoding the file now (at `wanted`, at least), unless the
    /// copy held serves already.
    void Prepare(const std::shared_ptr<TextureHost>& host, float wanted);
    /// Takes a packed copy made for `host` at `scale` as the one held.
    void KeepPacked(const std::shared_ptr<TextureHost>& host, std::shared_ptr<const PackedPicture> picture,
                    float scale);

    std::string path_;
    std::filesystem::path file_;
    /// What the file's header says, read on first use.
    const ImageInfo& Header() const;

    mutable std::optional<ImageInfo> header_;
    std::uint64_t version_ = 0;
    HostedTexture texture_;
    float madeScale_ = 1.0f;  ///< texture size / file size
    bool streamed_ = false;   ///< the texture is drawn from packed_ (Renderer::StreamPicture)
    long long lastUse_ = -1;
    float expectedScale_ = 0.0f;  ///< canvas units per file pixel it is to be drawn at (ExpectDrawScale)
    std::shared_ptr<const PackedPicture> packed_;  ///< packed copy of the decoded pixels, if any
    std::weak_ptr<TextureHost> packedHost_;        ///< host whose renderer packed it
    float packedScale_ = 1.0f;                     ///< packed size / file size
    std::shared_ptr<PendingDecode> pending_;       ///< decode queued for the workers, if any
    std::weak_ptr<TextureHost> pendingHost_;       ///< host the pending decode is for
    std::weak_ptr<TextureHost> failedOn_;          ///< host on which decoding failed (not retried there)
};

}  // namespace kagi
