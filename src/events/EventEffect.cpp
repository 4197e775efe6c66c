/*
 * Runs an event action and a finish action in that order, framed by a delay, an interface lock or
 * a screen transition. EffectWithAction picks the frame and moves both actions from one timed step
 * into the next until RunBoth or the transition takes them. Where the helper for a frame is
 * absent, the actions still run, so whoever waits for the finish action is not left hanging.
 */
#include "events/EventEffect.h"

#include <string>
#include <utility>

#include "app/ScreenManager.h"
#include "app/ScreenTransitionType.h"
#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "screen/GameController.h"
#include "screen/InterfaceViews.h"

namespace kagi {
namespace {

void RunBoth(const Action& eventAction, const Action& onFinish) {
    // Each action is tested because callers may leave either one empty.
    if (eventAction) eventAction();
    if (onFinish) onFinish();
}

// Runs `action` after `seconds` on the persistent helper; without one (a
// scene run on its own) at once, with an error.
void After(float seconds, Action action) {
    if (ActiveUtility* utility = ActiveUtility::Instance()) {
        utility->DelayAction(seconds, std::move(action));
        return;
    }
    Log::Error("EventEffect: no ActiveUtility to time the effect; it runs at once");
    action();
}

void LockThenRun(Action eventAction, Action onFinish) {
    GameController* controller = GameController::Instance();
    const std::string key = controller != nullptr ? controller->AddDisableInterfaceViews(InterfaceViews::All) : "";
    if (controller == nullptr) Log::Error("EventEffect: no GameController; the interface views are not locked");
    After(EventEffect::LOCK_SECONDS, [key, eventAction = std::move(eventAction), onFinish = std::move(onFinish)] {
        // The controller is looked up again, since the one that gave the key may be gone after the
        // wait. The views are released before the actions run.
        if (GameController* current = GameController::Instance(); current != nullptr && !key.empty()) {
            current->RemoveDisableInterfaceViews(key);
        }
        RunBoth(eventAction, onFinish);
    });
}

void Fade(Action eventAction, Action onFinish) {
    ScreenManager* screen = ScreenManager::Instance();
    if (screen == nullptr) {
        Log::Error("EventEffect: no ScreenManager for the fade; the actions run without it");
        RunBoth(eventAction, onFinish);
        return;
    }
    screen->StartTransition(ScreenTransitionType::Pattern1, std::move(eventAction), std::move(onFinish),
                            EventEffect::FADE_INTERVAL_SECONDS, EventEffect::FADE_DURATION_SECONDS);
}

}  // namespace

void EventEffect::EffectWithAction(EventEffectType type, Action eventAction, Action onFinish) {
    switch (type) {
        case EventEffectType::Wait:
            After(WAIT_SECONDS, [eventAction = std::move(eventAction), onFinish = std::move(onFinish)] {
                RunBoth(eventAction, onFinish);
            });
            return;
        case EventEffectType::DisableInterfaces:
            // The lambda is mutable so that the captured actions can be moved onward. The 0.75 s
            // wait and the 1 s lock put the event action about 1.75 s after the call.
            After(WAIT_SECONDS, [eventAction = std::move(eventAction), onFinish = std::move(onFinish)]() mutable {
                LockThenRun(std::move(eventAction), std::move(onFinish));
            });
            return;
        case EventEffectType::FadeOut:
            After(FADE_DELAY_SECONDS, [eventAction = std::move(eventAction), onFinish = std::move(onFinish)]() mutable {
                Fade(std::move(eventAction), std::move(onFinish));
            });
            return;
        // Leaves the switch for the shared immediate run below.
        case EventEffectType::None: break;
    }
    // None, and any value scene data gave that names no effect.
    RunBoth(eventAction, onFinish);
}

}  // namespace kagi
