#pragma once
// The seam between the engine and a platform backend. The engine draws,
// plays sound, reads input and asks for platform services only through these
// interfaces; src/platform/ implements them twice: SDL2 (a real window and
// audio device) and headless (no device: drawing goes to an offscreen surface
// when a screenshot is asked for, audio is recorded instead of played).
//
// Index: ClipId, InputEvent, Font, Audio, Window, Services, Device (the
// renderer and its picture codec: Renderer.h, PictureCodec.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/PictureCodec.h"
#include "engine/device/Renderer.h"
#include "engine/math/Math.h"
#include "engine/text/FontMetrics.h"

namespace kagi {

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
