/*
 * Finds or makes the clip cache for the audio device now running and loads clips into it on
 * demand. Current replaces the remembered cache when its device is not the engine's, and Get falls
 * to LoadNow for a path it has not seen. The weak pointer tells whether a cache still exists; the
 * strong one only bridges the time until Share drops it.
 */
#include "engine/audio/AudioClipCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

namespace kagi {
namespace {

struct CurrentCache {
    std::weak_ptr<AudioClipCache> live;
    std::shared_ptr<AudioClipCache> keep;  // held until the first source shares it
};

CurrentCache& TheCurrent() {
    static CurrentCache current;
    return current;
}

Audio* RunningAudio() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetDevice().audio : nullptr;
}

}  // namespace

AudioClipCache::AudioClipCache(Audio& audio) : audio_(&audio), root_(Resources::Root()) {}

std::shared_ptr<AudioClipCache> AudioClipCache::Current() {
    Audio* audio = RunningAudio();
    if (audio == nullptr) return nullptr;
    CurrentCache& current = TheCurrent();
    // Clip ids mean nothing on another device, so a live cache made for a different one is passed
    // over too.
    if (auto live = current.live.lock(); live && live->audio_ == audio) return live;
    auto made = std::make_shared<AudioClipCache>(*audio);
    current.live = made;
    current.keep = made;
    return made;
}

std::shared_ptr<AudioClipCache> AudioClipCache::Share() {
    auto cache = Current();
    // The local pointer must own the cache before this, or one made just now would die here.
    TheCurrent().keep.reset();
    return cache;
}

void AudioClipCache::Reset() { TheCurrent() = {}; }

std::shared_ptr<AudioClip> AudioClipCache::Get(std::string_view path) {
    // Paths are relative to the resource folder; a new folder means new files.
    if (Resources::Root() != root_) {
        clips_.clear();
        root_ = Resources::Root();
    }
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    const std::string key(path);
    auto clip = LoadNow(key);
    // A null clip is stored as well, which is what keeps a failed path from being tried again
    // until the root changes.
    clips_.emplace(key, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClipCache::LoadNow(const std::string& path) {
    auto file = AudioClip::LocateFile(path);
    if (!file) return nullptr;
    const ClipId id = audio_->LoadClip(*file, AudioClip::NameOf(path));
    if (id == 0) {
        Log::Error("AudioClip: cannot decode " + file->string());
        return nullptr;
    }
    // The cache owns its clips, so they get a weak pointer back; a strong one would form a cycle.
    return std::make_shared<AudioClip>(path, *file, id, weak_from_this());
}

}  // namespace kagi
