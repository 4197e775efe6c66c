#pragma once
// The persistent full-screen overlay: covers and uncovers the screen with
// its effect layers (scene changes, event effects), and carries the loading
// progress label and the loading indicator. Everything it shows lies on one
// canvas whose object is active only while something of the overlay is in
// use; whichever use ends first hides the canvas and with it all the rest.
// While shown, the canvas sits above every scene and takes every touch, so
// the player cannot tap through a fade (scene data: a clear full-screen
// raycast target on a high sortingOrder).
//
// Completions are delayed actions on ActiveUtility, timed by the durations
// the callers pass; requests are neither queued nor refused.
//
// The indicator pulses while shown: the screen manager drives the alpha of
// the first CanvasGroup on or under the indicator object.
//
// Lives on a persistent object cloned from "Prefabs/ScreenManager"; the first
// one becomes Instance(), a later one destroys its own object.

#include <vector>

#include "app/EffectView.h"
#include "app/ScreenTransitionType.h"
#include "core/ActiveUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace kagi {

class ScreenManager : public Component, public SingleInstance<ScreenManager> {
public:
    /// The overlay's drawing surface; its object is shown only while the overlay is in use.
    Handle<kagi::Canvas> Canvas;
    /// The effect layers in index order (index = ScreenTransitionType number; at least two).
    std::vector<Handle<EffectView>> EffectViews;
    /// The loading progress label (written by the scene loader).
    Handle<Text> ScreenText;
    /// The loading indicator.
    ObjectHandle Indicator;

    /// Hides the canvas, the label and every layer (runs when the object is created).
    void Init();
    /// Shows the canvas and covers the screen with layer 0 over `duration` seconds;
    /// `onFinish` (optional) runs `duration` later. The screen stays covered.
    void FadeOut(Action onFinish, float duration);
    /// Uncovers the screen with layer 0 over `duration` seconds; then hides every
    /// layer and the canvas, and runs `onFinish` (optional).
    void FadeIn(Action onFinish, float duration);
    /// Shows the canvas, covers with the type's layer over `duration`, runs
    /// `onFadeOut`, waits `interval`, uncovers over `duration`, runs `onFadeIn`,
    /// then hides the layers and the canvas (seconds; actions optional).
    void StartTransition(ScreenTransitionType type, Action onFadeOut, Action onFadeIn, float interval, float duration);
    /// Shows the canvas, then the indicator.
    void ShowIndicator();
    /// Hides the indicator, and the canvas unless an effect layer is in use
    /// (a fade or transition under way keeps covering the screen and ends as
    /// it would have).
    void HideIndicator();
    /// Shows the layer at `index` and hides every other one; -1 (or any index
    /// without a layer) hides them all.
    void SetupEffectView(int index);
    /// Hides every layer.
    void HideAllEffectView();
    /// True while some effect layer is shown: a fade or transition is under way or the screen is covered.
    bool AnyEffectViewShown() const;

    void Awake() override;
    /// Pulses the first CanvasGroup on or under the indicator while the indicator is shown.
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<ScreenManager>& t);

private:
    static constexpr float PULSE_PERIOD = 1.2f;  ///< seconds per indicator pulse
    static constexpr float PULSE_MIN_ALPHA = 0.35f;

    /// The layer at `index`, or null with an error naming the missing index.
    EffectView* Layer(int index);
    void SetCanvasShown(bool shown);
};

}  // namespace kagi
