#pragma once
// The seam between the engine and a platform backend. The engine draws,
// plays sound, reads input and asks for platform services only through these
// interfaces; src/platform/ implements them twice: SDL2 (a real window and
// audio device) and headless (no device: drawing goes to an offscreen surface
// when a screenshot is asked for, audio is recorded instead of played).
//
// Index: TextureId/ClipId, InputEvent, Renderer, Font, Audio, Window, Services, Device.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/text/FontMetrics.h"

namespace kagi {

/// Texture handle owned by the renderer; 0 means none.
using TextureId = std::uint32_t;
/// Audio clip handle owned by the audio device; 0 means none.
using ClipId = std::uint32_t;

enum class InputEventType { PointerDown, PointerUp, PointerMove, Key, Resize, Quit };
enum class Key { None, F11, Escape, Return, Space, F2, Other };

/// One input event. Pointer positions are in window pixels; `pointerId` is 0
/// for the mouse and the finger index + 1 for touches.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
    int pointerId = 0;
    Key key = Key::None;
};

/// Pixel size of a surface.
struct PixelSize {
    int w = 0;
    int h = 0;
};

/// Whether a picture's pixels carry alpha (opaque ones draw cheaper).
enum class PictureAlpha { Opaque, Blended };

class PackedPicture;

/// Pixels decoded from an image file by a renderer, in the layout that
/// renderer takes; handed back to it with CreateTexture(DecodedImage&).
class DecodedImage {
public:
    virtual ~DecodedImage() = default;
    /// Pixel size of the picture.
    virtual PixelSize Size() const = 0;
};

/// A decode into a packed copy done a few rows at a time (see
/// Renderer::BeginDecodePacked).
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

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Size of the drawing surface in pixels.
    virtual PixelSize OutputSize() const = 0;
    /// True when draw calls of this frame reach a surface; the headless
    /// backend answers true only for a frame whose screenshot was requested.
    virtual bool Drawing() const = 0;
    /// Decodes an image file (PNG, JPEG) into a texture; 0 and size 0x0 on failure.
    virtual TextureId LoadTexture(const std::filesystem::path& file, PixelSize* size) = 0;
    /// As LoadTexture, the picture reduced to `scale` (0 < scale <= 1) of its
    /// size where the renderer can (about one texel per pixel where it is
    /// drawn smaller: less memory, cheaper drawing); `size` gets the texture's size.
    virtual TextureId LoadTextureScaled(const std::filesystem::path& file, float scale, PixelSize* size) {
        (void)scale;
        return LoadTexture(file, size);
    }
    /// Decodes an image file without touching the renderer's state: may run on
    /// any thread, several calls at once. Null on failure, and always for a
    /// renderer that does not decode ahead (then LoadTexture does all).
    virtual std::unique_ptr<DecodedImage> DecodeImage(const std::filesystem::path& file) const {
        (void)file;
        return nullptr;
    }
    /// As DecodeImage, reduced to `scale` of its size as LoadTextureScaled does.
    virtual std::unique_ptr<DecodedImage> DecodeImageScaled(const std::filesystem::path& file, float scale) const {
        (void)scale;
        return DecodeImage(file);
    }
    /// Decodes an image file reduced to `scale` (0 < scale <= 1, as
    /// DecodeImageScaled) straight into a packed copy (PackedPicture.h), a
    /// few rows at a time where the format allows, so the whole picture is
    /// never held. Any thread, several calls at once. Null on failure, and
    /// always for a renderer that does not pack (then LoadTexture does all).
    virtual std::shared_ptr<const PackedPicture> DecodePacked(const std::filesystem::path& file, float scale) const {
        (void)file;
        (void)scale;
        return nullptr;
    }
    /// As DecodePacked, in steps of a few rows, for a main loop that has no
    /// thread to decode on; any thread. Null where this renderer cannot
    /// (then DecodePacked decodes the picture whole).
    virtual std::unique_ptr<PackedDecodeSteps> BeginDecodePacked(const std::filesystem::path& file,
                                                                 float scale) const {
        (void)file;
        (void)scale;
        return nullptr;
    }
    /// Makes a texture from a picture this renderer's DecodePacked gave,
    /// unpacking it a strip at a time (never a second whole copy of its
    /// pixels); main thread. 0 on failure.
    virtual TextureId UnpackTexture(const PackedPicture& picture) {
        (void)picture;
        return 0;
    }
    /// Pictures of at least this many bytes (4 a texel) are not made into
    /// whole textures on this renderer: they are drawn from their packed
    /// copies (StreamPicture). SIZE_MAX when this renderer does not.
    virtual std::size_t StreamedBytes() const { return SIZE_MAX; }
    /// A texture that holds no pixels of its own, only `picture` (shared;
    /// one this renderer's DecodePacked gave): each draw of it unpacks the
    /// strips it needs (those meeting the draw's source rows and the clip)
    /// into one reusable strip texture and draws them one after the other,
    /// as the whole picture would be drawn. Drawn and freed like any texture;
    /// main thread. 0 when this renderer does not stream.
    virtual TextureId StreamPicture(std::shared_ptr<const PackedPicture> picture) {
        (void)picture;
        return 0;
    }
    /// Textures made by UnpackTexture of at least this many bytes (4 a
    /// texel), freed in a frame, are filled again by the next UnpackTexture
    /// of their size in that frame instead of making new ones; SIZE_MAX
    /// when this renderer does not.
    virtual std::size_t RefilledBytes() const { return SIZE_MAX; }
    /// Called by a thread that ran DecodeImage just before it ends (frees
    /// what the decoding library kept for that thread).
    virtual void EndDecodeThread() const {}
    /// Makes a texture from an image that this renderer's DecodeImage gave;
    /// main thread. 0 on failure.
    virtual TextureId CreateTexture(DecodedImage& image) {
        (void)image;
        return 0;
    }
    /// Makes a texture from 32-bit RGBA pixels (R in the lowest byte), rows top first.
    virtual TextureId CreateTexture(PixelSize size, const std::uint32_t* rgba) = 0;
    /// Frees a texture; 0 is ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Makes a layer: an opaque texture of `size` pixels that can be drawn
    /// into (SetLayer) and then drawn like any texture, copying its pixels
    /// exactly. 0 when this renderer has no layers. Free it with DestroyTexture.
    virtual TextureId CreateLayer(PixelSize size) {
        (void)size;
        return 0;
    }
    /// Directs the following draw calls into `layer` (0: back to the surface),
    /// without a clip; false when `layer` is not a layer of this renderer.
    virtual bool SetLayer(TextureId layer) { return layer == 0; }
    /// Copies `layer` (of the surface's size) over the whole surface, within
    /// the clip where one is set, with a fill of `fill` over it, pixel for
    /// pixel as DrawTexture then FillRect would, where this renderer has a
    /// cheaper way (a fade over a still screen); false, with nothing drawn,
    /// where it has none.
    virtual bool DrawLayerUnderFill(TextureId layer, Color fill) {
        (void)layer;
        (void)fill;
        return false;
    }
    /// Fills the whole surface.
    virtual void Clear(Color color) = 0;
    /// Fills a rectangle (surface pixels) with a blended colour.
    virtual void FillRect(const Rect& rect, Color color) = 0;
    /// Draws `src` (texture pixels; null = whole texture) into `dst` (surface
    /// pixels), tinted and faded by `tint`, rotated by `angleDegrees` about dst's centre.
    virtual void DrawTexture(TextureId texture, const Rect* src, const Rect& dst, Color tint,
                             float angleDegrees = 0.0f) = 0;
    /// Restricts drawing to `clip` (surface pixels); null removes the restriction.
    virtual void SetClip(const Rect* clip) = 0;
    /// Shows the frame drawn since the last Present.
    virtual void Present() = 0;
    /// True when the surface keeps the last presented frame, so that a frame
    /// may redraw only what changed (software surfaces do; GPU back buffers do not).
    virtual bool KeepsLastFrame() const { return false; }
    /// Asks that the next frame be drawn and kept for SaveScreenshot.
    virtual void RequestScreenshot() = 0;
    /// Writes the last presented frame as PNG; false on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

/// A rasterised font at one pixel size; its metrics drive text layout.
class Font : public FontMetrics {
public:
    /// Renders one line of UTF-8 text in white into a new texture (tint it
    /// when drawing); 0 for empty text.
    virtual TextureId RenderLine(Renderer& renderer, std::string_view utf8, PixelSize* size) = 0;
};

/// What the headless audio device records for tests.
struct AudioRecord {
    enum class Op { Play, PlayOneShot, Stop, Volume } op = Op::Play;
    long long frame = 0;
    int source = 0;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
};

class Audio {
public:
    virtual ~Audio() = default;
    /// Loads a WAV or OGG file; 0 on failure. `name` is kept for records.
    virtual ClipId LoadClip(const std::filesystem::path& file, std::string_view name) = 0;
    /// Makes a new source (a voice that plays one clip at a time); returns its id.
    virtual int CreateSource() = 0;
    /// Plays `clip` on `source` from the start, replacing what it played.
    virtual void Play(int source, ClipId clip, float volume, bool loop) = 0;
    /// Plays `clip` once, overlapping whatever the source plays, at `volume`
    /// times the source volume.
    virtual void PlayOneShot(int source, ClipId clip, float volume) = 0;
    /// Stops the source's clip (one-shots already playing run out).
    virtual void Stop(int source) = 0;
    /// Sets the source volume, 0 to 1; applies to what it plays now.
    virtual void SetVolume(int source, float volume) = 0;
    /// True while the source's own clip plays.
    virtual bool IsPlaying(int source) const = 0;
    /// Tells the device which frame is running (for records).
    virtual void SetFrame(long long frame) = 0;
    /// Records kept by the headless device; empty for a real one.
    virtual std::vector<AudioRecord> Records() const { return {}; }
    /// Lets go of the records kept so far, memory included (a long run that
    /// never reads them); nothing for a real device.
    virtual void ClearRecords() {}
};

/// Where a desktop window lies and how large it is, in the system's points:
/// its top-left corner and its size (the size without its frame).
struct WindowPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const WindowPlace&) const = default;
};

class Window {
public:
    virtual ~Window() = default;
    /// Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    /// Size of the drawable area in pixels.
    virtual PixelSize DrawableSize() const = 0;
    /// Toggles fullscreen (F11).
    virtual void ToggleFullscreen() = 0;
    /// Asks for a drawable area of `size` pixels, as if the player resized the
    /// window (a fullscreen window leaves fullscreen first); a Resize event
    /// follows. False when this window cannot take that size.
    virtual bool Resize(PixelSize size) {
        (void)size;
        return false;
    }
    /// Where the window lies while it is a window (not full screen); nullopt
    /// in full screen and for a surface that is no window (headless).
    virtual std::optional<WindowPlace> Place() const { return std::nullopt; }
    /// Seconds since an arbitrary start, for frame pacing (real backends only).
    virtual double Seconds() const = 0;
    /// Sleeps until about `seconds` (within a millisecond, never spinning: frame pacing).
    virtual void WaitUntil(double seconds) = 0;
    /// Between two frames run back to back by a driver: lets the system
    /// show what was drawn where it would not otherwise (a browser page
    /// draws only once the program yields to it). Nothing by default.
    virtual void Yield() {}
};

enum class PlatformKind { Desktop, Android, IPhone };

class Services {
public:
    virtual ~Services() = default;
    /// Opens an http or https URL in the browser; anything else is logged and refused.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// Puts text on the clipboard.
    virtual void SetClipboard(std::string_view text) = 0;
    /// Text last put on the clipboard by this process.
    virtual std::string Clipboard() const = 0;
    /// Which platform the game believes it runs on.
    virtual PlatformKind Platform() const = 0;
};

/// Loads fonts; the backend owns the font library.
class FontLibrary {
public:
    virtual ~FontLibrary() = default;
    /// Opens face `faceIndex` of a font file at `pixelSize`; null on failure.
    virtual std::shared_ptr<Font> Open(const std::filesystem::path& file, int faceIndex, int pixelSize) = 0;
};

/// Everything a backend provides. Owned by the backend; the engine borrows it.
struct Device {
    Renderer* renderer = nullptr;
    Audio* audio = nullptr;
    Window* window = nullptr;
    Services* services = nullptr;
    FontLibrary* fonts = nullptr;
    bool headless = false;
};

}  // namespace kagi
