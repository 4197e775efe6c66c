/*
 * Effect requests pass the SoundEffect setting first, then a clip lookup, and end at the effect
 * source; music requests go straight to the music source without looking at that setting. Named
 * clips come from a linear search of eachClips, typed ones from audioClips by enum number. The
 * volume lives in the music source itself, so a fade keeps no state but its target: VolumeUpdate
 * reads MusicVolume anew on each pass and writes the next step back. StopMusicWithFade builds on
 * that fade, with StopMusic in its finish callback.
 */
#include "app/SoundManager.h"

#include <cmath>

#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// Volume steps are kept on a 1/10000 grid so that float drift can neither
// add nor drop a step: 0.5 falls to 0.49, 0.48, ... and meets 0.2 exactly.
float Stepped(float volume, float delta) { return std::round((volume + delta) * 10000.0f) / 10000.0f; }

// Whole hundredths, the fraction dropped.
int Hundredths(float volume) { return static_cast<int>(volume * 100.0f); }

}  // namespace

void SoundManager::Awake() {
    // Either way the object survives scene loads; a duplicate then destroys itself.
    gameObject().MarkPersistent();
    ClaimInstance(this);
}

void SoundManager::OnDestroy() { ReleaseInstance(this); }

void SoundManager::PlaySelect() {
    if (SoundManager* sound = Instance()) sound->PlaySound(SoundType::Select);
}

bool SoundManager::SoundEffectOn() { return SettingsCsv::GetCsv().Settings().SoundEffect; }

AudioClip* SoundManager::FindClip(const std::string& name) const {
    for (const Asset<AudioClip>& clip : eachClips) {
        if (clip && clip->name() == name) return clip.get();
    }
    return nullptr;
}

const Asset<AudioClip>* SoundManager::TypedClip(SoundType soundType) const {
    const auto index = static_cast<std::size_t>(soundType);
    // Hands back the list's own entry, not the bare clip, since PlaySound assigns the asset itself
    // to the source. The pointer holds only while audioClips is left unchanged. SoundType::Select,
    // number 2, needs a list of at least three entries with the third one set.
    if (index < audioClips.size() && audioClips[index]) return &audioClips[index];
    Log::Error(gameObject().Path() + ": SoundManager.audioClips has no clip for " + EnumName(soundType) + " (index " +
               std::to_string(index) + ")");
    return nullptr;
}

void SoundManager::PlaySound(const std::string& key) {
    // The setting is tested before the lookup, so a missing clip is logged only while effects are
    // on.
    if (!SoundEffectOn()) return;
    AudioClip* clip = FindClip(key);
    if (clip == nullptr) {
        Log::Error("AudioClip:" + key + "が見つかりません");
        return;
    }
    if (AudioSource* source = SEAudioSource.Get()) source->PlayOneShot(*clip);
}

void SoundManager::PlaySound(SoundType soundType) {
    if (!SoundEffectOn()) return;
    const Asset<AudioClip>* clip = TypedClip(soundType);
    AudioSource* source = SEAudioSource.Get();
    if (clip == nullptr || source == nullptr) return;
    source->clip = *clip;
    source->Play();
}

void SoundManager::PlayMusicWithVolume(const std::string& clipName, float volume) {
    AudioSource* source = BGMAudioSource.Get();
    if (source == nullptr) return;
    // Cleared first so that an unknown name cannot bring back the former track: the loop then sets
    // nothing and the source is left without a clip.
    source->clip = {};
    for (const Asset<AudioClip>& clip : eachClips) {
        if (clip && clip->name() == clipName) {
            source->clip = clip;
            break;
        }
    }
    source->SetVolume(volume);
    source->loop = true;
    source->Stop();
    source->Play();
}

void SoundManager::SetMusicVolume(float volume) {
    if (AudioSource* source = BGMAudioSource.Get()) source->SetVolume(volume);
}

float SoundManager::MusicVolume() const {
    const AudioSource* source = BGMAudioSource.Get();
    return source ? source->volume() : 0.0f;
}

void SoundManager::SetMusicVolumeFade(float volume, Action onFinish) {
    world().StartRoutine(gameObject(), VolumeUpdate(volume, std::move(onFinish)));
}

void SoundManager::StopMusic() {
    if (AudioSource* source = BGMAudioSource.Get()) source->Stop();
}

void SoundManager::StopMusicWithFade(Action onFinish) {
    // The fade ends frames later, so the callback holds a handle and looks the manager up again;
    // onFinish still runs if the manager is gone by then.
    Handle<SoundManager> self(this);
    SetMusicVolumeFade(0.0f, [self, onFinish = std::move(onFinish)] {
        if (SoundManager* manager = self.Get()) manager->StopMusic();
        if (onFinish) onFinish();
    });
}

Routine SoundManager::VolumeUpdate(float volume, Action onFinish) {
    if (!BGMAudioSource) {
        Log::Error(gameObject().Path() + ": SoundManager.BGMAudioSource is not set; the fade ends at once");
        if (onFinish) onFinish();
        co_return;
    }
    float target = volume;
    // Volumes that agree in whole hundredths need no fade: 0.504 and 0.5 both give 50, so the
    // target is set at once and no frame is waited for.
    if (Hundredths(target) == Hundredths(MusicVolume())) {
        SetMusicVolume(target);
        if (onFinish) onFinish();
        co_return;
    }
    if (MusicVolume() <= target) {
        if (target > 1.0f) target = 1.0f;
        // The source keeps its volume within 0..1, so a rise to 1.0 ends once
        // the volume has reached 1.0 instead of waiting to pass it.
        while (BGMAudioSource && MusicVolume() <= target && MusicVolume() < 1.0f) {
            // From 0.2 to 0.5 the loop still steps at 0.5 and leaves at 0.51; the assignment after
            // the branches brings the volume back to 0.5. The handle test in the condition matters
            // here: with the source gone MusicVolume stays 0, and the rise would never end.
            SetMusicVolume(Stepped(MusicVolume(), VOLUME_STEP));
            co_await NextFrame{};
        }
    } else {
        if (target < 0.0f) target = 0.0f;
        while (BGMAudioSource && MusicVolume() > target) {
            SetMusicVolume(Stepped(MusicVolume(), -VOLUME_STEP));
            co_await NextFrame{};
        }
    }
    SetMusicVolume(target);
    if (onFinish) onFinish();
}

void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
    t.Field("audioClips", &SoundManager::audioClips)
        .Field("eachClips", &SoundManager::eachClips)
        .Field("SEAudioSource", &SoundManager::SEAudioSource)
        .Field("BGMAudioSource", &SoundManager::BGMAudioSource)
        .Property("MusicVolume", [](SoundManager& m) { return m.MusicVolume(); })
        .Method("StopMusic", &SoundManager::StopMusic)
        .Method("InitManager", &SoundManager::InitManager);
}

}  // namespace kagi
