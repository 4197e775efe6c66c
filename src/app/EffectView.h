#pragma once
// One full-screen layer of the screen overlay: a picture driven by the
// transition effect on the same object. Covering (FadeOut) plays the effect
// factor from 0 up to 1, uncovering (FadeIn) from 1 down to 0. Completions
// are delayed actions on ActiveUtility timed by the duration, not tied to
// the end of the effect's playback (both take the same time).

#include "core/ActiveUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/TransitionEffect.h"

namespace kagi {

class EffectView : public Component {
public:
    /// The transition effect of this layer; looked up on the own object when not set.
    Handle<kagi::TransitionEffect> transitionEffect;

    /// `transitionEffect`, first looked up on the own object (and kept) when not set yet; may be null.
    kagi::TransitionEffect* TransitionEffect();

    /// Covers over `duration` seconds; `onFinish` (optional) runs `duration` seconds later.
    void FadeOut(Action onFinish, float duration);
    /// Uncovers over `duration` seconds; `onFinish` (optional) runs `duration` seconds later.
    void FadeIn(Action onFinish, float duration);
    /// Covers, runs `onFadeOut` at `duration`, uncovers from `duration` + `interval`,
    /// runs `onFadeIn` at 2 x `duration` + `interval` (seconds from the call).
    void FadeOutAndFadeIn(Action onFadeOut, Action onFadeIn, float interval, float duration);

    static void Describe(TypeBuilder<EffectView>& t);

private:
    void Play(float startFactor, bool show, Action onFinish, float duration);
};

}  // namespace kagi
