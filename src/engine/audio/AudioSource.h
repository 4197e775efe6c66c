#pragma once
// A voice that plays clips: its own clip (Play, Stop, looping or not) and
// one-shots that overlap it. Each source makes one device source when it
// awakes, on the running engine's audio device; without an engine or audio
// device (or before Awake) every call does nothing and logs nothing.
//
// Volume: the device source's volume is the source's volume (0 while muted),
// so a change applies at once to the own clip and to one-shots still
// playing; the own clip is played at clip volume 1 and one-shots at their
// volume scale. While the source is effectively active it may play;
// becoming inactive (disabled, object deactivated or destroyed) stops its
// own clip, and becoming active again plays it if playOnAwake is set.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class AudioClipCache;

class AudioSource : public Component {
public:
    Asset<AudioClip> clip;    ///< the source's own clip; none: Play only stops
    bool loop = false;        ///< the own clip starts again when it ends
    bool playOnAwake = true;  ///< play the own clip whenever the source becomes active

    /// Plays the own clip from its start, replacing what the source played
    /// (one-shots go on). With no clip the source just stops.
    void Play();
    /// Stops the own clip; one-shots already sounding run out.
    void Stop();
    /// Plays `oneShot` once on top of whatever plays, at `volumeScale` (0 to 1)
    /// times the source volume; the own clip is left alone.
    void PlayOneShot(AudioClip& oneShot, float volumeScale = 1.0f);
    /// True while the own clip plays (one-shots do not count).
    bool isPlaying() const;

    /// 0 to 1.
    float volume() const { return volume_; }
    /// Sets the volume (clamped to 0..1); applies at once to what plays.
    void SetVolume(float volume);
    /// True while muted: everything plays at volume 0.
    bool mute() const { return mute_; }
    /// Mutes or unmutes at once.
    void SetMute(bool mute);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    /// The device while this source has a device source on it, else null.
    Audio* Device() const;
    float DeviceVolume() const { return mute_ ? 0.0f : volume_; }
    void ApplyVolume();

    float volume_ = 1.0f;  ///< 0 to 1
    bool mute_ = false;
    std::shared_ptr<AudioClipCache> cache_;
    int deviceSource_ = -1;
};

}  // namespace kagi
