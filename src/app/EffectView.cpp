/*
 * Plays one overlay layer's transition effect and separately schedules the caller's completion.
 * FadeOut and FadeIn only choose a start factor and a direction for Play; FadeOutAndFadeIn chains
 * both through delayed actions that hold the view by Handle.
 */
#include "app/EffectView.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {
kagi::TransitionEffect* EffectView::TransitionEffect() {
    if (!transitionEffect) transitionEffect.Reset(gameObject().GetComponent<kagi::TransitionEffect>());
    return transitionEffect.Get();
}

void EffectView::Play(float startFactor, bool show, Action onFinish, float duration) {
    if (kagi::TransitionEffect* effect = TransitionEffect()) {
        effect->effectFactor = startFactor;
        effect->duration = duration;
        if (show) effect->Show(nullptr);
        else effect->Hide(nullptr);
        // Read back so the completion is timed by the duration the effect holds; without an effect
        // the requested one stands.
        duration = effect->duration;
    } else {
        Log::Error(gameObject().Path() + ": EffectView has no TransitionEffect on its object");
    }
    ActiveUtility::DelayActionFor(*this, duration, std::move(onFinish));
}

void EffectView::FadeOut(Action onFinish, float duration) { Play(0.0f, true, std::move(onFinish), duration); }

void EffectView::FadeIn(Action onFinish, float duration) { Play(1.0f, false, std::move(onFinish), duration); }

// With duration 1 and interval 0.5, onFadeOut runs at 1 s, uncovering starts at 1.5 s and onFadeIn
// runs at 2.5 s.
void EffectView::FadeOutAndFadeIn(Action onFadeOut, Action onFadeIn, float interval, float duration) {
    Handle<EffectView> self(this);
    FadeOut(
        [self, onFadeOut = std::move(onFadeOut), onFadeIn = std::move(onFadeIn), interval, duration] {
            if (onFadeOut) onFadeOut();
            // Looked up after onFadeOut, because that action may itself destroy this view, for
            // instance by changing the scene.
            EffectView* view = self.Get();
            if (view == nullptr) return;
            ActiveUtility::DelayActionFor(*view, interval, [self, onFadeIn, duration] {
                EffectView* later = self.Get();
                if (later == nullptr) return;
                later->FadeIn(
                    [onFadeIn] {
                        if (onFadeIn) onFadeIn();
                    },
                    duration);
            });
        },
        duration);
}

void EffectView::Describe(TypeBuilder<EffectView>& t) {
    t.Field("transitionEffect", &EffectView::transitionEffect)
        .Reference("TransitionEffect", [](EffectView& v) -> Component* { return v.TransitionEffect(); });
}

}  // namespace kagi
