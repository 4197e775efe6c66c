/*
 * Passes playback calls on to one device source, whose id Awake obtains and keeps beside the
 * shared clip cache. Device() gates them: it gives null until both are there, so callers test it
 * before using cache_ or the id. Volume and mute are held here and pushed by ApplyVolume, so
 * values set before Awake reach the device once Awake runs.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/scene/Registry.h"

namespace kagi {

Audio* AudioSource::Device() const { return cache_ && deviceSource_ >= 0 ? &cache_->Device() : nullptr; }

void AudioSource::Awake() {
    cache_ = AudioClipCache::Share();
    if (!cache_) return;
    deviceSource_ = cache_->Device().CreateSource();
    volume_ = Clamp01(volume_);  // scene data may hold any number
    ApplyVolume();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (isPlaying()) Stop();
}

void AudioSource::Play() {
    Audio* audio = Device();
    if (audio == nullptr) return;
    // Without a clip, id 0 still goes to the device: replacing the old clip with none is what
    // stops it.
    const ClipId id = clip ? clip->IdOn(*cache_) : 0;
    audio->Play(deviceSource_, id, 1.0f, loop);
}

void AudioSource::Stop() {
    if (Audio* audio = Device()) audio->Stop(deviceSource_);
}

void AudioSource::PlayOneShot(AudioClip& oneShot, float volumeScale) {
    Audio* audio = Device();
    if (audio == nullptr) return;
    const ClipId id = oneShot.IdOn(*cache_);
    if (id == 0) return;
    // The device multiplies this by the source volume: scale 0.5 at volume 0.5 sounds at 0.25.
    audio->PlayOneShot(deviceSource_, id, Clamp01(volumeScale));
}

bool AudioSource::isPlaying() const {
    const Audio* audio = Device();
    return audio != nullptr && audio->IsPlaying(deviceSource_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (Audio* audio = Device()) audio->SetVolume(deviceSource_, DeviceVolume());
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    // These pointers reach volume_ directly, past the clamp in SetVolume, hence the one in Awake.
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace kagi
