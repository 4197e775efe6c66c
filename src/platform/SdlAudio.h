#pragma once
// Audio through SDL_mixer. Each source owns one mixer channel for its own
// clip (looping or not; a new Play replaces it); one-shots go to any free
// channel of a shared pool and keep sounding when the source's clip stops.
// Volumes: a source's own clip plays at its Play volume times the source
// volume, a one-shot at its volume times the source volume; SetVolume
// rescales both while they play.
//
// Long clips (music) are not decoded into memory: they stream from their
// file through the mixer's one music stream, which the source that last
// played one owns. They play only as a source's own clip (a one-shot of a
// long clip is dropped).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"
#include "platform/SdlHandles.h"

namespace kagi {

class SdlAudio final : public Audio {
public:
    /// Channels shared by the one-shots of all sources.
    static constexpr int ONE_SHOT_CHANNELS = 32;
    /// Output sample rate, Hz.
    static constexpr int SAMPLE_RATE = 44100;
    /// Output channels: stereo, so that a stage's stereo sounds keep their
    /// sides (mono clips play on both). Mixing in mono would halve the
    /// memory of clips decoded whole, but would fold any stereo sound down.
    static constexpr int CHANNELS = 2;
    /// Mixer buffer, sample frames (about 23 ms at SAMPLE_RATE).
    static constexpr int BUFFER_FRAMES = 1024;
    /// Clips of files from this size on stream instead of being decoded whole, bytes.
    static constexpr std::uintmax_t STREAM_FILE_BYTES = 1024 * 1024;
    /// The same for Ogg Vorbis files, which decode to ten or more times
    /// their size (the web build's music): from this size on they stream.
    static constexpr std::uintmax_t STREAM_OGG_BYTES = 64 * 1024;
    /// True when a clip of `file` (`bytes` long) streams.
    static bool Streams(const std::filesystem::path& file, std::uintmax_t bytes);

    /// Opens the default sound device; null (with a warning saying why) when
    /// there is none, so the caller can fall back to a silent device.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Decodes a WAV or Ogg file; 0 (and a warning naming the file) on failure.
    ClipId LoadClip(const std::filesystem::path& file, std::string_view name) override;
    /// Source ids are 0, 1, 2, ... in creation order.
    int CreateSource() override;
    /// Clip 0 just stops the source.
    void Play(int source, ClipId clip, float volume, bool loop) override;
    /// Dropped when every pool channel is busy.
    void PlayOneShot(int source, ClipId clip, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    bool IsPlaying(int source) const override;
    /// Not used by a real device.
    void SetFrame(long long) override {}

private:
    struct Source {
        int channel = 0;          // the source's own channel
        float volume = 1.0f;      // source volume
        float clipVolume = 1.0f;  // volume given to the last Play
    };
    struct Shot {
        int source = -1;  // source that started the one-shot on this channel
        float volume = 1.0f;
    };

    /// A clip: decoded whole (chunk) or streamed (music).
    struct Clip {
        ChunkPtr chunk;
        MusicPtr music;
    };

    SdlAudio() = default;
    bool ValidSource(int source) const;
    const Clip* Find(ClipId clip) const;
    /// Stops the music stream if `source` owns it.
    void StopMusic(int source);
    /// Grows the channel set so channels [0, sources) are the sources' own and the pool follows.
    void LayOutChannels();

    std::vector<Clip> clips_;  // index = clip id - 1
    int musicSource_ = -1;     // source that owns the music stream, -1: none
    std::vector<Source> sources_;
    std::vector<Shot> shots_;  // index = channel
};

}  // namespace kagi
