#pragma once
// Plays every sound of the game on two audio sources: short effects on one,
// looping music on the other. Effects are asked for by kind (SoundType, the
// sounds every screen shares) or by clip name (sounds named in scene data);
// both are silent while the player's SoundEffect setting is off, read at
// every request. Music starts by clip name at a volume and can be faded one
// hundredth per frame towards a target.
//
// Lives on a persistent object cloned from "Prefabs/SoundManager"; the first
// one becomes Instance(), a later one destroys its own object.

#include <string>
#include <vector>

#include "app/SoundType.h"
#include "core/ActiveUtility.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class SoundManager : public Component, public SingleInstance<SoundManager> {
public:
    static constexpr float VOLUME_STEP = 0.01f;  ///< music volume change per frame while fading

    /// The shared effects, one per SoundType, at the index of the type's number.
    std::vector<Asset<AudioClip>> audioClips;
    /// Every clip asked for by name (named effects and music); the name is the asset's name.
    std::vector<Asset<AudioClip>> eachClips;
    /// Plays the effects.
    Handle<AudioSource> SEAudioSource;
    /// Plays the music (also written directly by the settings panel's slider).
    Handle<AudioSource> BGMAudioSource;

    /// Plays the clip named `key` once, overlapping what the effect source plays;
    /// logs "AudioClip:<key>が見つかりません" when no clip has that name.
    void PlaySound(const std::string& key);
    /// Makes the typed effect the effect source's clip and plays it from its
    /// start, cutting off a typed effect still playing.
    void PlaySound(SoundType soundType);
    /// Plays SoundType::Select on the live instance, the sound of every button
    /// press; nothing without an instance.
    static void PlaySelect();
    /// Starts the music clip named `clipName` from its beginning, looping, at
    /// `volume` (0..1); an unknown name leaves the music silent.
    void PlayMusicWithVolume(const std::string& clipName, float volume);
    /// Sets the music volume (0..1) at once.
    void SetMusicVolume(float volume);
    /// The music volume now (0..1); 0 when there is no music source.
    float MusicVolume() const;
    /// Starts a fade of the music volume to `volume` on this object; `onFinish` runs when it ends.
    void SetMusicVolumeFade(float volume, Action onFinish = nullptr);
    /// Stops the music at once.
    void StopMusic();
    /// Fades the music to 0, then stops it, then runs `onFinish`.
    void StopMusicWithFade(Action onFinish = nullptr);
    /// Builds (does not start) the fade routine: one 0.01 step per frame towards
    /// `volume`, the first inside the starting call; ends with the volume set to
    /// the target (limited to 0..1) and `onFinish` run. Start it on this object.
    Routine VolumeUpdate(float volume, Action onFinish = nullptr);
    /// Does nothing.
    void InitManager() {}

    void Awake() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<SoundManager>& t);

private:
    /// First clip of eachClips named `name`, or null.
    AudioClip* FindClip(const std::string& name) const;
    /// The typed clip, or null with an error naming the missing index.
    const Asset<AudioClip>* TypedClip(SoundType soundType) const;
    static bool SoundEffectOn();
};

}  // namespace kagi
