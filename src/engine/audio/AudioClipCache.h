#pragma once
// The clips loaded on one audio device, by resource path.
//
// Clip handles belong to the device that made them, and a device has no
// identity that outlives it, so a cache lives exactly as long as the audio
// sources that play from it: every AudioSource holds the cache of the engine
// it awoke in. When the last source goes (its world torn down with its
// engine), the next load starts a fresh cache on whatever device runs then.
// Clips loaded before any source exists (scene data is read before objects
// wake) are kept until the first source takes the cache over. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/Device.h"

namespace kagi {

class AudioClip;

class AudioClipCache : public std::enable_shared_from_this<AudioClipCache> {
public:
    /// The cache of the running engine's audio device (made on first use);
    /// null without an engine or audio device.
    static std::shared_ptr<AudioClipCache> Current();
    /// Current(), for an audio source that keeps it: from now on the cache
    /// lives as long as the sources holding it.
    static std::shared_ptr<AudioClipCache> Share();
    /// Forgets the current cache. Needed only by tests that load clips with
    /// no audio source alive and then replace the engine and its device.
    static void Reset();

    explicit AudioClipCache(Audio& audio);
    AudioClipCache(const AudioClipCache&) = delete;
    AudioClipCache& operator=(const AudioClipCache&) = delete;

    /// The device the clips were loaded on.
    Audio& Device() const { return *audio_; }
    /// The clip at resource path `path` (see AudioClip::Load), loaded now if
    /// not cached; a failed path stays failed (null) without a second error.
    std::shared_ptr<AudioClip> Get(std::string_view path);

private:
    std::shared_ptr<AudioClip> LoadNow(const std::string& path);

    Audio* audio_;
    std::filesystem::path root_;  // resource folder the cached paths were found in
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace kagi
