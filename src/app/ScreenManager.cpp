/*
 * Switches the overlay's canvas and effect layers on for a fade or transition and off again when
 * it completes. A request activates the canvas, leaves a single layer active and hands that
 * EffectView the timing and the completion. If the layer is missing, the same actions are
 * scheduled directly on ActiveUtility, so the caller's flow still goes on. Completions hold the
 * manager by Handle and so can run after it is gone. Update separately pulses the loading
 * indicator.
 */
#include "app/ScreenManager.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {

void ScreenManager::Awake() {
    // Either way the object survives scene loads; a duplicate then destroys itself.
    gameObject().MarkPersistent();
    if (!ClaimInstance(this)) return;
    Init();
}

void ScreenManager::Update() {
    GameObject* indicator = Indicator.Get();
    if (indicator == nullptr || !indicator->ActiveInHierarchy()) return;
    CanvasGroup* group = indicator->GetComponentInChildren<CanvasGroup>();
    if (group == nullptr) return;
    // Position within the current pulse, from 0 up to but not including 1. The remainder is taken
    // in double, which keeps it precise when the game time is large.
    const double phase = std::fmod(world().Time(), static_cast<double>(PULSE_PERIOD)) / PULSE_PERIOD;
    const float wave = 0.5f + 0.5f * static_cast<float>(std::cos(2.0 * std::numbers::pi * phase));
    // At phase 0 the wave is 1 and alpha 1; a quarter in, wave 0.5 gives 0.675; at half the period
    // (0.6 s), wave 0 gives the minimum 0.35.
    group->alpha = PULSE_MIN_ALPHA + (1.0f - PULSE_MIN_ALPHA) * wave;
}

void ScreenManager::OnDestroy() { ReleaseInstance(this); }

void ScreenManager::Init() {
    if (Text* label = ScreenText.Get()) label->gameObject().SetActive(false);
    SetCanvasShown(false);
    SetupEffectView(-1);
}

void ScreenManager::SetCanvasShown(bool shown) {
    if (kagi::Canvas* canvas = Canvas.Get()) canvas->gameObject().SetActive(shown);
}

EffectView* ScreenManager::Layer(int index) {
    // The sign is tested before the cast to an unsigned type. An index out of range and an empty
    // handle both end in the error below.
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < EffectViews.size();
    if (EffectView* view = inRange ? EffectViews[static_cast<std::size_t>(index)].Get() : nullptr) return view;
    Log::Error(gameObject().Path() + ": ScreenManager.EffectViews has no layer " + std::to_string(index));
    return nullptr;
}

void ScreenManager::SetupEffectView(int index) {
    for (std::size_t i = 0; i < EffectViews.size(); ++i) {
        // With three layers, index 1 gives off, on, off; -1 matches no layer and turns all of them
        // off.
        if (EffectView* view = EffectViews[i].Get()) view->gameObject().SetActive(static_cast<int>(i) == index);
    }
}

void ScreenManager::HideAllEffectView() {
    for (const Handle<EffectView>& view : EffectViews) {
        if (view) view->gameObject().SetActive(false);
    }
}

bool ScreenManager::AnyEffectViewShown() const {
    for (const Handle<EffectView>& view : EffectViews) {
        // Asks for the layer's own flag, which does not depend on whether the canvas above it is
        // active.
        if (view && view->gameObject().ActiveSelf()) return true;
    }
    return false;
}

void ScreenManager::FadeOut(Action onFinish, float duration) {
    SetCanvasShown(true);
    // Also turns off the layer of a transition still under way, as a new request does not wait for
    // an earlier one.
    SetupEffectView(0);
    if (EffectView* layer = Layer(0)) {
        layer->FadeOut(std::move(onFinish), duration);
        return;
    }
    ActiveUtility::DelayActionFor(*this, duration, std::move(onFinish));  // the caller's flow goes on without a picture
}

// Does not activate the canvas itself: it expects an earlier FadeOut to have left it shown.
void ScreenManager::FadeIn(Action onFinish, float duration) {
    SetupEffectView(0);
    Handle<ScreenManager> self(this);
    Action completion = [self, onFinish = std::move(onFinish)] {
        if (ScreenManager* manager = self.Get()) {
            // Hiding comes before onFinish, so a fade or indicator that onFinish starts keeps the
            // canvas it has just shown.
            manager->HideAllEffectView();
            manager->SetCanvasShown(false);
        }
        if (onFinish) onFinish();
    };
    if (EffectView* layer = Layer(0)) {
        layer->FadeIn(std::move(completion), duration);
        return;
    }
    ActiveUtility::DelayActionFor(*this, duration, std::move(completion));
}

void ScreenManager::StartTransition(ScreenTransitionType type, Action onFadeOut, Action onFadeIn, float interval,
                                    float duration) {
    // The type's number is the layer index, so the enum and the order of EffectViews in scene data
    // must agree.
    const int index = static_cast<int>(type);
    SetCanvasShown(true);
    SetupEffectView(index);
    Handle<ScreenManager> self(this);
    Action completion = [self, onFadeIn = std::move(onFadeIn)] {
        // Runs before the hiding, the reverse of FadeIn's order, so the canvas is still active
        // during the action. The manager is looked up afterwards, as the action may destroy it.
        if (onFadeIn) onFadeIn();
        if (ScreenManager* manager = self.Get()) {
            manager->HideAllEffectView();
            manager->SetCanvasShown(false);
        }
    };
    if (EffectView* layer = Layer(index)) {
        layer->FadeOutAndFadeIn(std::move(onFadeOut), std::move(completion), interval, duration);
        return;
    }
    // Keeps the timing of a real layer: with duration 1 and interval 0.5, onFadeOut runs at 1 s
    // and the completion 1.5 s later, at 2.5 s.
    ActiveUtility::DelayActionFor(*this, duration,
                                  [self, onFadeOut = std::move(onFadeOut), completion, interval, duration] {
                                      if (onFadeOut) onFadeOut();
                                      if (ScreenManager* manager = self.Get())
                                          ActiveUtility::DelayActionFor(*manager, interval + duration, completion);
                                  });
}

void ScreenManager::ShowIndicator() {
    SetCanvasShown(true);
    if (GameObject* indicator = Indicator.Get()) indicator->SetActive(true);
}

void ScreenManager::HideIndicator() {
    // With a layer active the canvas is left alone, and the completion of that fade-in or
    // transition hides it.
    if (!AnyEffectViewShown()) SetCanvasShown(false);
    if (GameObject* indicator = Indicator.Get()) indicator->SetActive(false);
}

void ScreenManager::Describe(TypeBuilder<ScreenManager>& t) {
    t.Field("Canvas", &ScreenManager::Canvas)
        .Field("EffectViews", &ScreenManager::EffectViews)
        .Field("ScreenText", &ScreenManager::ScreenText)
        .Field("Indicator", &ScreenManager::Indicator)
        .Property("CanvasShown", [](ScreenManager& m) { return m.Canvas && m.Canvas->gameObject().ActiveSelf(); })
        .Method("Init", &ScreenManager::Init)
        .Method("ShowIndicator", &ScreenManager::ShowIndicator)
        .Method("HideIndicator", &ScreenManager::HideIndicator)
        .Method("HideAllEffectView", &ScreenManager::HideAllEffectView)
        .Method("SetupEffectView", &ScreenManager::SetupEffectView);
}

}  // namespace kagi
