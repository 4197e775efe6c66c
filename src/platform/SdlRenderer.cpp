/*
 * Draws rectangles, textures, layers and packed pictures through an SDL renderer, into a window or
 * an offscreen surface. A frame runs from its first draw call to Present, which captures a
 * requested screenshot, shows the frame and drops cached textures the frame did not use. Ids from
 * one counter name both ordinary textures and streamed pictures; the latter are unpacked strip by
 * strip at each draw, or held whole while they fade. On SDL's software renderer, translucent fills
 * and scaled blended copies take detours through helper textures. The caches tell frames apart by
 * presents_, so their bookkeeping depends on Present being called once a frame.
 */
#include "platform/SdlRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/device/PackedPicture.h"
#include "engine/log/Log.h"
#include "platform/PngReader.h"

namespace kagi {
namespace {

// Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f)); }

// Whole pixels whose centres lie in `rect`: each edge rounded on its own. Fills,
// textures and clips all snap this way, so a fill over a canvas covers
// exactly the pixels a clip to that canvas lets through (no seam at a
// fractional canvas edge).
SDL_Rect Snapped(const Rect& rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    // The far edge is rounded from x + w, not from w alone: x = 10.4 and w = 20.2 give left 10 and
    // right 31, so 21 pixels. Rectangles that share an edge therefore meet without a gap or an
    // overlap. A negative size counts as 0.
    const int right = static_cast<int>(std::lround(rect.x + std::max(rect.w, 0.0f)));
    const int bottom = static_cast<int>(std::lround(rect.y + std::max(rect.h, 0.0f)));
    return {left, top, right - left, bottom - top};
}

// Snapped edges as floats for SDL's float calls. The values stay whole numbers, which lets
// DrawStreamed cast them back to int without loss.
SDL_FRect ToSdl(const Rect& rect) {
    const SDL_Rect r = Snapped(rect);
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// Unlike Snapped, rounds the size by itself, so a source rectangle keeps the same number of texels
// wherever it starts: x = 10.4 and w = 20.2 give 10 and 20. Used for source rectangles, not for
// targets.
SDL_Rect Rounded(const Rect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
}

// Moves the first entry of `recent` (most recently used first) that `match`
// accepts to the front and returns it; null when none does.
template <typename Entry, typename Match>
Entry* UseRecent(std::vector<Entry>& recent, Match match) {
    const auto found = std::find_if(recent.begin(), recent.end(), match);
    if (found == recent.end()) return nullptr;
    // Entries ahead of the match move back by one and keep their order: a, b, c with a match on c
    // becomes c, a, b. The pointer returned holds until the list next changes.
    std::rotate(recent.begin(), found, found + 1);
    return &recent.front();
}

// Puts `entry` first in `recent`, letting the least recently used go beyond `capacity`.
template <typename Entry>
Entry& KeepRecent(std::vector<Entry>& recent, Entry entry, std::size_t capacity) {
    // Makes room before inserting, so the list does not exceed `capacity`, which must be at least
    // 1: an empty list has nothing to pop.
    if (recent.size() >= capacity) recent.pop_back();
    recent.insert(recent.begin(), std::move(entry));
    return recent.front();
}

}  // namespace

SdlRenderer::SdlRenderer(RendererPtr renderer, bool keepsLastFrame)
    : SdlRenderer(nullptr, std::move(renderer), Frames::All) {
    keepsLastFrame_ = keepsLastFrame;
}

SdlRenderer::SdlRenderer(SurfacePtr target, RendererPtr renderer, Frames frames)
    : target_(std::move(target)), renderer_(std::move(renderer)), frames_(frames) {
    assert(renderer_ != nullptr);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // A failed query counts as not software, which leaves drawing to SDL's ordinary calls.
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) streamedBytes_ = STREAMED_BYTES;
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer and must go first.
    textures_.clear();
    spares_.clear();
    fillStrips_.clear();
    stripTextures_.clear();
    scratches_.clear();
}

// The surface takes the larger of `size` and `capacity` on each axis, so that ResizeOffscreen can
// later grow the picture without a new surface. With size 800x600 and capacity 1920x1080 the
// surface is 1920x1080 and the viewport 800x600. Frames are drawn only when a screenshot of them
// was requested.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(PixelSize size, PixelSize capacity) {
    assert(size.w > 0 && size.h > 0);
    const PixelSize surfaceSize{std::max(size.w, capacity.w), std::max(size.h, capacity.h)};
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, surfaceSize.w, surfaceSize.h, 32, SDL_PIXELFORMAT_RGB888));
    if (surface == nullptr) {
        Log::Error(std::string("Offscreen surface cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (renderer == nullptr) {
        Log::Error(std::string("Software renderer cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    auto offscreen = std::unique_ptr<SdlRenderer>(
        new SdlRenderer(std::move(surface), std::move(renderer), Frames::ScreenshotOnly));
    offscreen->ResizeOffscreen(size);
    return offscreen;
}

// Returns false and changes nothing for a renderer without an offscreen surface, for an empty size
// and for one larger than the surface.
bool SdlRenderer::ResizeOffscreen(PixelSize size) {
    if (target_ == nullptr || size.w <= 0 || size.h <= 0 || size.w > target_->w || size.h > target_->h) return false;
    offscreenSize_ = size;
    // The viewport keeps drawing (and read-back) to that part of the surface.
    const SDL_Rect area{0, 0, size.w, size.h};
    SDL_RenderSetViewport(renderer_.get(), &area);
    return true;
}

// For an offscreen renderer this is the part in use, not the allocated surface, so size limits and
// screenshots follow ResizeOffscreen.
PixelSize SdlRenderer::OutputSize() const {
    if (target_ != nullptr) return offscreenSize_;
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.w, &size.h);
    return size;
}

bool SdlRenderer::Drawing() const { return frames_ == Frames::All || captureThisFrame_; }

RendererCaps SdlRenderer::Caps() const {
    RendererCaps caps;
    caps.keepsLastFrame = keepsLastFrame_;
    caps.layers = true;
    caps.streamedBytes = streamedBytes_;
    // The same bound as in KeepSpare: a smaller texture is not kept for refilling.
    caps.refilledBytes = MIN_SPARE_BYTES;
    return caps;
}

TextureId SdlRenderer::UnpackTexture(const PackedPicture& picture) {
    TexturePtr texture = Unpacked(picture);
    if (texture == nullptr) return 0;
    const TextureId id = Adopt(std::move(texture));
    // Marks the texture as one DestroyTexture may pass on to KeepSpare. Those from CreateTexture
    // and CreateLayer are not marked and are simply freed.
    pictures_.insert(id);
    return id;
}

// Fills a static texture with the whole picture, reusing a spare of exactly the same size and
// format where there is one. Null on failure, in which case a spare that was taken is freed as
// well.
TexturePtr SdlRenderer::Unpacked(const PackedPicture& picture) {
    const PixelSize size = picture.Size();
    const Uint32 format = picture.Alpha() == PictureAlpha::Blended ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    TexturePtr texture;
    const auto spare = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) {
        return s.size.w == size.w && s.size.h == size.h && s.format == format;
    });
    if (spare != spares_.end()) {
        texture = std::move(spare->texture);
        spares_.erase(spare);
    } else {
        texture.reset(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STATIC, size.w, size.h));
    }
    if (texture == nullptr) {
        Log::Warning(std::string("Texture cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    // One buffer of a full strip's height serves each strip in turn, so the unpacked picture does
    // not exist in main memory as a whole.
    std::vector<std::uint32_t> strip(static_cast<std::size_t>(picture.StripRows()) * static_cast<std::size_t>(size.w));
    // y moves on by the height of the strip just done before i steps, as strips may differ in
    // height.
    for (int i = 0, y = 0; i < picture.Strips(); y += picture.RowsOf(i), ++i) {
        const SDL_Rect rows{0, y, size.w, picture.RowsOf(i)};
        if (!picture.Unpack(i, strip.data()) ||
            SDL_UpdateTexture(texture.get(), &rows, strip.data(), size.w * 4) != 0) {
            Log::Warning(std::string("Texture cannot be made from its packed copy: ") + SDL_GetError());
            return nullptr;
        }
    }
    return texture;
}

// Chooses between strips and a whole texture for a streamed picture; null means strips. A whole
// one pays off for a picture that fades over several frames at its own size, as it is unpacked
// once instead of at each draw. It is made at the second such draw, in the same frame or the next,
// and Present frees it after a frame without one.
SDL_Texture* SdlRenderer::WholeFor(Streamed& streamed, const SDL_Rect& source, const SDL_FRect& target, Color tint,
                                   float angleDegrees) {
    // Returns before stamping drawnFrame, so a picture that has reached full alpha loses its whole
    // texture at the next Present.
    if (ToByte(tint.a) == 255) return nullptr;
    // Drawn in frame 7 and now in frame 8: 7 >= 8 - 1 holds. Last drawn in frame 6, it would count
    // as a first draw again.
    const bool again = streamed.drawnFrame >= presents_ - 1;
    streamed.drawnFrame = presents_;
    const PixelSize size = streamed.picture->Size();
    const PixelSize surface = OutputSize();
    const bool unscaled = angleDegrees == 0.0f && static_cast<float>(source.w) == target.w &&
                          static_cast<float>(source.h) == target.h && target.x == std::floor(target.x) &&
                          target.y == std::floor(target.y);
    const auto bytes = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4;
    const auto surfaceBytes = static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 4;
    // A picture larger than the surface stays in strips, which bounds what one whole texture may
    // cost.
    if (!unscaled || bytes > surfaceBytes) return nullptr;
    // If unpacking fails, `whole` stays null and the caller falls back to strips.
    if (streamed.whole == nullptr && again) streamed.whole = Unpacked(*streamed.picture);
    return streamed.whole.get();
}

// Makes no texture yet; it takes an id and shares ownership of the packed picture until
// DestroyTexture. A null picture gives 0.
TextureId SdlRenderer::StreamPicture(std::shared_ptr<const PackedPicture> picture) {
    if (picture == nullptr) return 0;
    const TextureId id = nextTexture_++;
    // -2 lies below presents_ - 1 even while presents_ is 0, so a first draw is not taken for a
    // repeated one.
    streamed_.emplace(id, Streamed{std::move(picture), -2, nullptr});
    return id;
}

// Pictures of the same width, strip height and format share one streaming texture, whose pixels
// are replaced for each band drawn. The least recently used one goes when the list is full.
SDL_Texture* SdlRenderer::StripTexture(const PackedPicture& picture) {
    const int w = picture.Size().w;
    const int rows = picture.StripRows();
    const Uint32 format = picture.Alpha() == PictureAlpha::Blended ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    if (Strip* kept = UseRecent(stripTextures_,
                                [&](const Strip& s) { return s.w == w && s.rows == rows && s.format == format; })) {
        return kept->texture.get();
    }
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, w, rows));
    if (texture == nullptr) return nullptr;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return KeepRecent(stripTextures_, Strip{std::move(texture), w, rows, format}, MAX_STRIP_TEXTURES).texture.get();
}

// Draws a packed picture without ever holding it whole: PlanStrips lists the bands that are
// needed, and each is unpacked into the strip texture and drawn to its part of the target. An
// error stops the loop, leaving the bands drawn so far on the surface.
void SdlRenderer::DrawStreamed(const PackedPicture& picture, const SDL_Rect& source, const SDL_FRect& target,
                               Color tint, float angleDegrees) {
    const PixelSize size = picture.Size();
    // As SDL does with a whole texture: the source within the picture, drawn onto the whole target.
    SDL_Rect from;
    const SDL_Rect bounds{0, 0, size.w, size.h};
    if (SDL_IntersectRect(&source, &bounds, &from) == SDL_FALSE) return;
    // Rows that can be seen: the viewport (surface or layer) within the clip. A turned picture is drawn whole.
    int visibleTop = std::numeric_limits<int>::min();
    int visibleBottom = std::numeric_limits<int>::max();
    if (angleDegrees == 0.0f) {
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_.get(), &viewport);
        visibleTop = 0;
        visibleBottom = viewport.h;
        if (SDL_RenderIsClipEnabled(renderer_.get()) == SDL_TRUE) {
            SDL_Rect clip;
            SDL_RenderGetClipRect(renderer_.get(), &clip);
            // With a viewport 600 high and a clip from y = 50 of height 100, rows 50 to 150
            // remain.
            visibleTop = std::max(visibleTop, clip.y);
            visibleBottom = std::min(visibleBottom, clip.y + clip.h);
        }
    }
    PlanStrips({picture.StripRows(), size.h, from.y, from.h, static_cast<int>(target.y), static_cast<int>(target.h),
                visibleTop, visibleBottom},
               bands_);
    if (bands_.empty()) return;
    SDL_Texture* strip = StripTexture(picture);
    if (strip == nullptr) {
        Log::Warning(std::string("Strip texture cannot be created: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureColorMod(strip, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(strip, ToByte(tint.a));
    // An opaque picture at full alpha replaces what lies below, so a plain copy gives the same
    // pixels as blending.
    const bool covers = picture.Alpha() == PictureAlpha::Opaque && ToByte(tint.a) == 255;
    SDL_SetTextureBlendMode(strip, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float centreX = target.x + target.w * 0.5f;
    const float centreY = target.y + target.h * 0.5f;
    for (const StripBand& band : bands_) {
        const int rows = picture.RowsOf(band.strip);
        const SDL_Rect locked{0, 0, size.w, rows};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(strip, &locked, &pixels, &pitch) != 0) {
            Log::Warning(std::string("Strip texture cannot be locked: ") + SDL_GetError());
            return;
        }
        bool unpacked = false;
        const auto rowBytes = static_cast<std::size_t>(size.w) * 4;
        // Without padding, the strip is unpacked straight into the locked texture, which saves a
        // copy.
        if (static_cast<std::size_t>(pitch) == rowBytes) {
            unpacked = picture.Unpack(band.strip, static_cast<std::uint32_t*>(pixels));
        } else {
            // Padded rows: through a buffer of the strip's own.
            stripPixels_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(size.w));
            unpacked = picture.Unpack(band.strip, stripPixels_.data());
            for (int y = 0; unpacked && y < rows; ++y) {
                std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                            stripPixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.w),
                            rowBytes);
            }
        }
        // Unlocked before the result is checked, so a failed unpack does not leave the shared
        // strip texture locked.
        SDL_UnlockTexture(strip);
        if (!unpacked) {
            Log::Warning("Packed picture cannot be unpacked: strip " + std::to_string(band.strip));
            return;
        }
        const SDL_Rect rowsFrom{from.x, band.sourceTop, from.w, band.sourceRows};
        const SDL_FRect rowsTo{target.x, static_cast<float>(band.targetTop), target.w,
                               static_cast<float>(band.targetRows)};
        // SDL takes the centre of rotation relative to the target rectangle, so the picture's
        // centre is restated for each band and all bands turn about one point. With a target from
        // y = 100 of height 200 the centre is at 200; a band starting at 164 gets 36.
        const SDL_FPoint centre{centreX - rowsTo.x, centreY - rowsTo.y};
        const SDL_Rect bandTo{static_cast<int>(rowsTo.x), band.targetTop, static_cast<int>(rowsTo.w), band.targetRows};
        // No texture id is passed: the strip holds other pixels for the next band, so a scaled
        // copy of it must not be kept.
        if (angleDegrees == 0.0f && CopyScaled(strip, rowsFrom, bandTo)) continue;
        SDL_RenderCopyExF(renderer_.get(), strip, &rowsFrom, &rowsTo, angleDegrees, &centre, SDL_FLIP_NONE);
    }
}

// Takes the texture over and holds it for Unpacked to refill, which saves creating one when a
// picture is replaced by another of the same size. A texture that is too small or too large is
// freed on return.
void SdlRenderer::KeepSpare(TexturePtr texture) {
    Uint32 format = 0;
    PixelSize size;
    if (SDL_QueryTexture(texture.get(), &format, nullptr, &size.w, &size.h) != 0) return;
    const PixelSize surface = OutputSize();
    // The limit grows with the surface. A side of 0 counts as 1, so the product does not become 0.
    const std::size_t limit = MAX_SPARE_SURFACES * static_cast<std::size_t>(std::max(surface.w, 1)) *
                              static_cast<std::size_t>(std::max(surface.h, 1)) * 4;
    const auto bytes = [](const Spare& s) {
        return static_cast<std::size_t>(s.size.w) * static_cast<std::size_t>(s.size.h) * 4;
    };
    Spare spare{std::move(texture), size, format};
    if (bytes(spare) < MIN_SPARE_BYTES || bytes(spare) > limit) return;
    spares_.push_back(std::move(spare));
    std::size_t held = 0;
    for (const Spare& s : spares_) held += bytes(s);
    // The oldest spares go first. The newest is within the limit by itself, so the byte limit
    // alone does not push it out.
    while (spares_.size() > MAX_SPARES || held > limit) {
        held -= bytes(spares_.front());
        spares_.erase(spares_.begin());
    }
}

TextureId SdlRenderer::CreateTexture(PixelSize size, const std::uint32_t* rgba) {
    assert(size.w > 0 && size.h > 0 && rgba != nullptr);
    // Repeats the assert's checks for builds without asserts, where bad input gives 0.
    if (size.w <= 0 || size.h <= 0 || rgba == nullptr) return 0;
    // ABGR8888 is a packed format: R sits in the lowest byte of each 32-bit value.
    TexturePtr texture(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size.w, size.h));
    if (texture == nullptr || SDL_UpdateTexture(texture.get(), nullptr, rgba, size.w * 4) != 0) {
        Log::Warning(std::string("Texture cannot be created: ") + SDL_GetError());
        return 0;
    }
    return Adopt(std::move(texture));
}

// Forgets the id in every table that may hold it. An id of 0 or one that is not known does
// nothing.
void SdlRenderer::DestroyTexture(TextureId texture) {
    if (texture == 0) return;
    // Streamed pictures live in this table alone; erasing the entry also frees a whole texture it
    // may hold.
    if (streamed_.erase(texture) != 0) return;
    std::erase_if(keptScaled_, [&](const KeptScaled& k) { return k.from == texture; });
    layers_.erase(texture);
    opaque_.erase(texture);
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // Moves the texture out first; the erase below then removes an empty handle.
    if (pictures_.erase(texture) != 0) KeepSpare(std::move(it->second));
    textures_.erase(it);
}

// The format of the offscreen surface or of the window, provided it has no alpha, and otherwise
// RGB888. Layers and fill strips rely on this: with no alpha in their pixels, the texture's alpha
// modulation alone decides how they blend.
Uint32 SdlRenderer::OpaqueSurfaceFormat() const {
    Uint32 format = target_ != nullptr ? target_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_.get()); window != nullptr && target_ == nullptr) {
        format = SDL_GetWindowPixelFormat(window);
    }
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(format)) format = SDL_PIXELFORMAT_RGB888;
    return format;
}

TextureId SdlRenderer::CreateLayer(PixelSize size) {
    if (size.w <= 0 || size.h <= 0) return 0;
    // The surface's format, so that drawing into the layer blends as drawing
    // onto the surface does, and copying it back is a plain copy.
    TexturePtr texture(
        SDL_CreateTexture(renderer_.get(), OpaqueSurfaceFormat(), SDL_TEXTUREACCESS_TARGET, size.w, size.h));
    if (texture == nullptr) return 0;
    const TextureId id = Adopt(std::move(texture));
    SDL_Texture* layer = Find(id);
    // Undoes the blending and linear filter that Adopt sets. Adopt does not list render targets in
    // opaque_, so DrawTexture leaves this blend mode alone.
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer, SDL_ScaleModeNearest);
    layers_.insert(id);
    return id;
}

// Directs drawing into a layer, or back to the surface for 0. An id that is not a layer returns
// false and leaves the target as it was.
bool SdlRenderer::SetLayer(TextureId layer) {
    if (layer != 0 && !layers_.contains(layer)) return false;
    SDL_Texture* target = layer != 0 ? Find(layer) : nullptr;
    if (SDL_SetRenderTarget(renderer_.get(), target) != 0) return false;
    // A clip does not carry over to the new target; the caller sets it again where it is needed.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    if (target == nullptr && target_ != nullptr) {
        // Back on the offscreen surface: its viewport keeps drawing to the part in use.
        const SDL_Rect area{0, 0, offscreenSize_.w, offscreenSize_.h};
        SDL_RenderSetViewport(renderer_.get(), &area);
    }
    return true;
}

// Draws a layer darkened by a translucent black fill in one blended copy instead of a copy and a
// blended fill. Returning false means nothing was drawn and the caller must draw both itself; true
// also covers a frame that is not drawn. It needs the software renderer, the surface as target and
// a layer of exactly the surface's size.
bool SdlRenderer::DrawLayerUnderFill(TextureId layer, Color fill) {
    const SDL_Color rgba{ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if (!software_ || rgba.r != 0 || rgba.g != 0 || rgba.b != 0 || rgba.a < 2 || rgba.a == 255) return false;
    if (!layers_.contains(layer) || SDL_GetRenderTarget(renderer_.get()) != nullptr) return false;
    SDL_Texture* texture = Find(layer);
    int w = 0, h = 0;
    const PixelSize surface = OutputSize();
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != surface.w ||
        h != surface.h) {
        return false;
    }
    if (!BeginDraw()) return true;
    // Both draws keep within the clip, where one is set.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    // Over black, blending leaves just the layer times its alpha, which is what a black fill on
    // top of it would leave.
    SDL_RenderFillRect(renderer_.get(), nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Fill alphas from 2 to 254 give 254 down to 2, which fits a byte. A fill of 128 keeps 128 /
    // 255, about half, of the layer.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(256 - rgba.a));
    SDL_RenderCopy(renderer_.get(), texture, nullptr, nullptr);
    // Back to the plain copy that CreateLayer set up, as DrawTexture does not reset a layer's
    // blend mode.
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderer::Clear(Color color) {
    if (!BeginDraw()) return;
    // Clearing ignores the clip rectangle and the blend mode: every pixel takes the colour.
    SDL_SetRenderDrawColor(renderer_.get(), ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    // BeginDraw comes first, so even an empty rectangle marks the frame as begun, which
    // RequestScreenshot looks at.
    if (!BeginDraw() || rect.Empty()) return;
    const SDL_Color rgba{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // When no strip texture can be had, the ordinary blended fill below takes over.
    if (rgba.a < 255 && software_ && FillBlended(Snapped(rect), rgba)) return;
    SDL_SetRenderDrawColor(renderer_.get(), rgba.r, rgba.g, rgba.b, rgba.a);
    // An opaque fill is a plain fill: blending at full alpha gives the same
    // pixels, with far more work per pixel.
    SDL_SetRenderDrawBlendMode(renderer_.get(), rgba.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect area = ToSdl(rect);
    SDL_RenderFillRectF(renderer_.get(), &area);
}

// Blends a colour over `area` by copying a strip of solid pixels down it. True means the fill is
// done, also when nothing had to be drawn; false means there is no strip and the caller must fill
// in another way.
bool SdlRenderer::FillBlended(SDL_Rect area, SDL_Color color) {
    if (color.a == 0) return true;  // blending nothing in leaves every pixel as it is
    const PixelSize output = OutputSize();
    const SDL_Rect surface{0, 0, output.w, output.h};
    // Cutting to the surface first keeps the strip's width and the number of copies bounded,
    // however large the rectangle is.
    if (SDL_IntersectRect(&area, &surface, &area) == SDL_FALSE) return true;
    SDL_Texture* strip = FillStrip(area.w, color);
    if (strip == nullptr) return false;
    SDL_SetTextureAlphaMod(strip, color.a);
    for (int y = area.y; y < area.y + area.h; y += FILL_STRIP_ROWS) {
        // The last copy may be shorter: if FILL_STRIP_ROWS were 16, an area 40 rows high would
        // take copies of 16, 16 and 8.
        const int rows = std::min(FILL_STRIP_ROWS, area.y + area.h - y);
        const SDL_Rect source{0, 0, area.w, rows};
        const SDL_Rect target{area.x, y, area.w, rows};
        SDL_RenderCopy(renderer_.get(), strip, &source, &target);
    }
    return true;
}

// Finds or makes a strip of one solid colour at least `width` wide. Alpha is not compared, since
// FillBlended sets it on the strip for each fill; a colour fading in therefore keeps using one
// strip.
SDL_Texture* SdlRenderer::FillStrip(int width, SDL_Color color) {
    const auto same = [&](const FillStripTexture& s) {
        return s.width >= width && s.color.r == color.r && s.color.g == color.g && s.color.b == color.b;
    };
    if (FillStripTexture* kept = UseRecent(fillStrips_, same)) return kept->texture.get();
    // At least the surface's width, so that one strip serves every fill of that colour.
    const int stripWidth = std::max(width, OutputSize().w);
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), OpaqueSurfaceFormat(), SDL_TEXTUREACCESS_STATIC, stripWidth,
                                         FILL_STRIP_ROWS));
    if (texture == nullptr) return nullptr;
    Uint32 format = 0;
    // The pixel value has to be built in the texture's own format for the colour to come out
    // right.
    SDL_QueryTexture(texture.get(), &format, nullptr, nullptr, nullptr);
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (layout == nullptr) return nullptr;
    const Uint32 pixel = SDL_MapRGB(layout, color.r, color.g, color.b);
    SDL_FreeFormat(layout);
    const std::vector<Uint32> pixels(static_cast<std::size_t>(stripWidth) * FILL_STRIP_ROWS, pixel);
    if (SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), stripWidth * 4) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return KeepRecent(fillStrips_, FillStripTexture{std::move(texture), stripWidth, color}, MAX_FILL_STRIPS)
        .texture.get();
}

// Lends a render target of at least w by h; there is one for each format at most. Its old pixels
// are still in it, so the caller must overwrite the part it uses. The pointer holds until a larger
// one is asked for or Present drops it.
SDL_Texture* SdlRenderer::ScratchTexture(int w, int h, Uint32 format) {
    auto found = std::find_if(scratches_.begin(), scratches_.end(),
                              [&](const Scratch& s) { return s.format == format; });
    if (found != scratches_.end() && found->w >= w && found->h >= h) {
        found->used = true;
        return found->texture.get();
    }
    if (found != scratches_.end()) {
        // Grows to cover both sizes, so that alternating requests do not recreate it each time:
        // 300x100 held and 200x150 wanted gives 300x150.
        w = std::max(w, found->w);
        h = std::max(h, found->h);
        scratches_.erase(found);
    }
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (texture == nullptr) return nullptr;
    // Counts as used at once, so the Present that ends this frame keeps it.
    scratches_.push_back(Scratch{std::move(texture), w, h, format, true});
    return scratches_.back().texture.get();
}

// Splits a scaled and blended copy in two on the software renderer: a plain scaling into a helper
// texture, then an unscaled copy with tint and blending. False means nothing was drawn and the
// caller must copy directly. The tint and blend mode are read from `texture`, so the caller has to
// set them before.
bool SdlRenderer::CopyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, TextureId id) {
    if (!software_ || target.w <= 0 || target.h <= 0 || source.w <= 0 || source.h <= 0) return false;
    // At the same size there is no scaling to split off.
    if (target.w == source.w && target.h == source.h) return false;
    if (static_cast<std::size_t>(target.w) * static_cast<std::size_t>(target.h) * 4 > MAX_SCRATCH_BYTES) return false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    if (r == 255 && g == 255 && b == 255 && a == 255 && blend == SDL_BLENDMODE_NONE) return false;  // SDL's fast path
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_BYTESPERPIXEL(format) != 4)
        return false;
    const SDL_Rect scaled{0, 0, target.w, target.h};
    // A copy kept from an earlier draw saves the scaling; failing that, the shared scratch is
    // filled anew.
    SDL_Texture* from = KeptScaledCopy(id, texture, source, scaled, format);
    if (from == nullptr) {
        from = ScratchTexture(target.w, target.h, format);
        if (from == nullptr || !ScaleInto(from, texture, source, scaled)) return false;
    }
    // The helper holds untinted pixels, so tint, alpha and blending are set on it for each draw.
    // One kept copy thus serves a picture whose tint changes.
    SDL_SetTextureColorMod(from, r, g, b);
    SDL_SetTextureAlphaMod(from, a);
    SDL_SetTextureBlendMode(from, blend);
    // Copies just the part that was scaled, as the scratch may be larger than the target.
    SDL_RenderCopy(renderer_.get(), from, &scaled, &target);
    return true;
}

// Copies `source` scaled into another texture and puts back the render target, the viewport, the
// clip and the texture's own modulation. It may therefore be called in the middle of drawing to a
// surface or a layer. If the target cannot be switched, it returns false with nothing changed.
bool SdlRenderer::ScaleInto(SDL_Texture* into, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& scaled) {
    // Where drawing goes now, to come back to.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_.get());
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_.get(), &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_.get()) == SDL_TRUE;
    SDL_Rect clip{};
    if (clipped) SDL_RenderGetClipRect(renderer_.get(), &clip);
    if (SDL_SetRenderTarget(renderer_.get(), into) != 0) return false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    // Neutral modulation and no blending carry colour and alpha over as they are; otherwise the
    // tint would be applied here and again in CopyScaled.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_.get(), texture, &source, &scaled);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    // The target goes back first, as viewport and clip are set on whichever target is current.
    SDL_SetRenderTarget(renderer_.get(), drawingInto);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    SDL_RenderSetClipRect(renderer_.get(), clipped ? &clip : nullptr);
    return true;
}

// Returns a lasting scaled copy of a picture that is drawn again with the same source and size, or
// null when the caller should use the scratch. The first draw just notes the request; a second
// one, in that frame or the next, makes the copy. When the list is full, further pictures are not
// noted and keep going through the scratch.
SDL_Texture* SdlRenderer::KeptScaledCopy(TextureId id, SDL_Texture* texture, const SDL_Rect& source,
                                         const SDL_Rect& scaled, Uint32 format) {
    // Pictures only: a layer's pixels change.
    if (id == 0 || layers_.contains(id) || !textures_.contains(id)) return nullptr;
    if (static_cast<std::size_t>(scaled.w) * static_cast<std::size_t>(scaled.h) * 4 > MAX_KEPT_SCALED_BYTES) {
        return nullptr;
    }
    const auto same = [&](const KeptScaled& k) {
        return k.from == id && k.w == scaled.w && k.h == scaled.h && SDL_RectEquals(&k.source, &source) == SDL_TRUE;
    };
    auto found = std::find_if(keptScaled_.begin(), keptScaled_.end(), same);
    if (found == keptScaled_.end()) {
        // Drawn once so far: through the scratch. Kept from the next frame that draws it again.
        if (keptScaled_.size() < MAX_KEPT_SCALED)
            keptScaled_.push_back(KeptScaled{id, source, scaled.w, scaled.h, nullptr, presents_});
        return nullptr;
    }
    // Stamped even if making the copy fails below, so the entry outlives Present and the next draw
    // tries again.
    found->drawnFrame = presents_;
    if (found->texture == nullptr) {
        TexturePtr made(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_TARGET, scaled.w, scaled.h));
        if (made == nullptr || !ScaleInto(made.get(), texture, source, scaled)) return nullptr;
        found->texture = std::move(made);
    }
    return found->texture.get();
}

// Draws an ordinary texture, a layer or a streamed picture into `dst`. A null `src` means the
// whole of it, and an unknown id draws nothing. Tint and blend mode are set on the texture before
// CopyScaled, which reads them from there.
void SdlRenderer::DrawTexture(TextureId texture, const Rect* src, const Rect& dst, Color tint, float angleDegrees) {
    if (!BeginDraw() || dst.Empty()) return;
    SDL_Texture* handle = nullptr;
    bool opaque = opaque_.contains(texture);
    if (const auto streamed = streamed_.find(texture); streamed != streamed_.end()) {
        const PackedPicture& picture = *streamed->second.picture;
        const SDL_Rect source = src != nullptr ? Rounded(*src) : SDL_Rect{0, 0, picture.Size().w, picture.Size().h};
        handle = WholeFor(streamed->second, source, ToSdl(dst), tint, angleDegrees);
        if (handle == nullptr) {
            DrawStreamed(picture, source, ToSdl(dst), tint, angleDegrees);
            return;
        }
        // A whole texture did not pass through Adopt, so its opacity comes from the picture and
        // its blend mode is set here.
        opaque = picture.Alpha() == PictureAlpha::Opaque;
        if (!opaque) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    } else {
        handle = Find(texture);
    }
    if (handle == nullptr) return;
    SDL_SetTextureColorMod(handle, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(handle, ToByte(tint.a));
    if (opaque) {
        // Opaque pixels at full alpha cover what lies below: copying them is
        // blending them, without the per-pixel work.
        SDL_SetTextureBlendMode(handle, ToByte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_Rect source = src != nullptr ? Rounded(*src) : SDL_Rect{};
    if (src == nullptr) SDL_QueryTexture(handle, nullptr, nullptr, &source.w, &source.h);
    const SDL_FRect target = ToSdl(dst);
    // The id lets CopyScaled keep a scaled copy for the next frames. A turned texture goes to SDL
    // directly.
    if (angleDegrees == 0.0f && CopyScaled(handle, source, Snapped(dst), texture)) return;
    // With no centre given, SDL turns the texture about the middle of the target, the same point
    // DrawStreamed works out for its bands.
    SDL_RenderCopyExF(renderer_.get(), handle, &source, &target, angleDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::SetClip(const Rect* clip) {
    // Forwarded even on frames that are not drawn: it is state, not drawing.
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    const SDL_Rect area = Snapped(*clip);
    SDL_RenderSetClipRect(renderer_.get(), &area);
}

// Ends the frame. The sweeps compare drawnFrame with the number of the frame just drawn, so they
// must run before presents_ moves on.
void SdlRenderer::Present() {
    // Whole textures of streamed pictures this frame did not draw go (see StreamPicture).
    for (auto& [id, streamed] : streamed_) {
        if (streamed.drawnFrame != presents_) streamed.whole.reset();
    }
    // Scaled copies kept only while every frame draws them (see CopyScaled).
    std::erase_if(keptScaled_, [&](const KeptScaled& k) { return k.drawnFrame != presents_; });
    ++presents_;
    // Spares last until the end of the frame they were freed in: they serve a picture destroyed
    // and replaced between two Presents.
    spares_.clear();
    // A large scratch goes after a frame that did not use it; small ones stay, as they cost little
    // to hold.
    std::erase_if(scratches_, [](const Scratch& s) {
        return !s.used && static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4 > KEPT_SCRATCH_BYTES;
    });
    for (Scratch& s : scratches_) s.used = false;
    // Read back before presenting, since the back buffer's content is not defined afterwards.
    if (captureThisFrame_) Capture();
    if (Drawing()) {
        SDL_RenderPresent(renderer_.get());
    } else {
        // Nothing was drawn, but state changes (clips) may sit in SDL's command queue.
        SDL_RenderFlush(renderer_.get());
    }
    // A request made during this frame now applies to the one about to start.
    captureThisFrame_ = captureNextFrame_;
    captureNextFrame_ = false;
    frameBegun_ = false;
}

// Once a frame has begun, its earlier draws may have been skipped, so the capture waits for the
// next frame, which is then drawn from its start. Before the first draw call, the coming frame
// itself is captured.
void SdlRenderer::RequestScreenshot() {
    if (frameBegun_) {
        captureNextFrame_ = true;
    } else {
        captureThisFrame_ = true;
    }
}

// Writes the latest capture, which stays in memory and can be saved again. Since Present does the
// capturing, a request needs a finished frame before there is anything to save.
bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (screenshot_ == nullptr) {
        Log::Warning("Screenshot not saved: no frame has been captured (" + file.string() + ")");
        return false;
    }
    if (!WritePng(file, {screenshot_->w, screenshot_->h}, screenshot_->pixels, screenshot_->pitch)) {
        Log::Warning("Screenshot cannot be written: " + file.string());
        return false;
    }
    return true;
}

// Takes the texture into textures_ under a new id, blended and filtered linearly by default.
TextureId SdlRenderer::Adopt(TexturePtr texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const TextureId id = nextTexture_++;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int access = 0;
    // A format without alpha marks the texture for DrawTexture's plain copy at full alpha. Render
    // targets are left out, so a layer keeps the blend mode CreateLayer gives it.
    if (SDL_QueryTexture(texture.get(), &format, &access, nullptr, nullptr) == 0 &&
        access != SDL_TEXTUREACCESS_TARGET && !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format)) {
        opaque_.insert(id);
    }
    textures_.emplace(id, std::move(texture));
    return id;
}

// Null for an id not in textures_, which includes those of streamed pictures.
SDL_Texture* SdlRenderer::Find(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Called at the start of each drawing method. The frame counts as begun even when its drawing is
// skipped, so that a screenshot requested midway moves to the next frame.
bool SdlRenderer::BeginDraw() {
    frameBegun_ = true;
    return Drawing();
}

void SdlRenderer::Capture() {
    const PixelSize size = OutputSize();
    // RGB: a screenshot is opaque whatever alpha the frame buffer holds.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 24, SDL_PIXELFORMAT_RGB24));
    const SDL_Rect area{0, 0, size.w, size.h};
    if (pixels == nullptr ||
        SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0) {
        // A failed read-back leaves the previous screenshot in place.
        Log::Warning(std::string("Screenshot cannot be read back: ") + SDL_GetError());
        return;
    }
    screenshot_ = std::move(pixels);
}

}  // namespace kagi
