/*
 * Runs deferred work on one persistent object. Work arrives two ways: queued actions, drained one
 * per Update, and timed routines, which the public operations build and hand to Run. Both fades
 * share one coroutine and differ only in their end values. Callbacks are moved into the routine,
 * so a caller need not keep them alive while it waits.
 */
#include "core/ActiveUtility.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace kagi {

void ActiveUtility::Describe(TypeBuilder<ActiveUtility>& t) {
    t.Property("MainTherdWorksCount", [](ActiveUtility& a) { return static_cast<int>(a.MainTherdWorks.Count()); });
}

void ActiveUtility::Awake() {
    // Either way the object survives scene loads; a duplicate then destroys itself.
    gameObject().MarkPersistent();
    ClaimInstance(this);
}

void ActiveUtility::OnDestroy() { ReleaseInstance(this); }

// Taking a single entry spreads a burst over frames: five queued actions need five updates. An
// action may append to the queue while it runs; the new entry waits for a later update.
void ActiveUtility::Update() {
    std::size_t count = 0;
    auto action = MainTherdWorks.TakeOldest(&count);
    if (!action) return;
    // The count includes the entry just taken, so the last one logs 1.
    Log::Info("MainTherdWorks:Count:" + std::to_string(count));
    if (*action) (*action)();
}

void ActiveUtility::DestroyChildObjects(Transform& transform) { DestroyChildObjects(transform.gameObject()); }

void ActiveUtility::DestroyChildObjects(GameObject& obj) {
    for (GameObject* child : obj.Children()) obj.GetWorld().Destroy(child);
}

void ActiveUtility::Run(Routine routine) { world().StartRoutine(gameObject(), std::move(routine)); }

void ActiveUtility::CanvasGroupFadeIn(GameObject& obj, float duration, Action onFinish) {
    // The routine gets a handle, not the reference, because the object may be destroyed before the
    // fade ends.
    Run(CanvasGroupFadeInRoutine(obj.Handle(), duration, std::move(onFinish)));
}

void ActiveUtility::CanvasGroupFadeOut(GameObject& obj, float duration, Action onFinish) {
    Run(CanvasGroupFadeOutRoutine(obj.Handle(), duration, std::move(onFinish)));
}

void ActiveUtility::LoopAction(int times, float seconds, Action loopAction, Action onFinish) {
    Run(Loops(times, seconds, std::move(loopAction), std::move(onFinish)));
}

void ActiveUtility::DelayAction(float waitTime, Action action) { Run(DelayMethod(waitTime, std::move(action))); }

void ActiveUtility::DelayAction(Action action) { Run(DelayMethod(std::move(action))); }

namespace {

// A free coroutine, so this fallback needs no ActiveUtility.
Routine DelayedOnRequester(float seconds, Action action) {
    co_await WaitForSeconds{seconds};
    if (action) action();
}

}  // namespace

void ActiveUtility::DelayActionFor(Component& requester, float seconds, Action action) {
    if (ActiveUtility* utility = Instance()) {
        utility->DelayAction(seconds, [action = std::move(action)] {
            if (action) action();
        });
        return;
    }
    Log::Error(requester.gameObject().Path() + ": " + requester.TypeName() +
               ": no ActiveUtility to time the delay; timed on this object");
    requester.world().StartRoutine(requester.gameObject(), DelayedOnRequester(seconds, std::move(action)));
}

Routine ActiveUtility::CanvasGroupFadeInRoutine(ObjectHandle obj, float duration, Action onFinish) {
    return Fade(obj, duration, 0.0f, 1.0f, std::move(onFinish));
}

Routine ActiveUtility::CanvasGroupFadeOutRoutine(ObjectHandle obj, float duration, Action onFinish) {
    return Fade(obj, duration, 1.0f, 0.0f, std::move(onFinish));
}

// `onFinish` runs only when the fade completes: a missing group, or one destroyed midway, ends the
// routine without it.
Routine ActiveUtility::Fade(ObjectHandle obj, float duration, float from, float to, Action onFinish) {
    GameObject* target = obj.Get();
    CanvasGroup* group = target ? target->GetComponent<CanvasGroup>() : nullptr;
    if (!group) {
        Log::Error("CanvasGroupFade: the object has no CanvasGroup");
        co_return;
    }
    Handle<CanvasGroup> groupHandle(group);
    groupHandle->alpha = from;
    float elapsed = 0.0f;
    // With duration 1 and frames of 0.25 s, alpha going up is 0.25, 0.5, 0.75, 1 and, as 1 <= 1
    // passes, 1 again; `onFinish` follows a frame later. Duration 0 jumps to `to` on the first
    // pass.
    while (elapsed <= duration) {
        // Looked up again after every wait, since the group can vanish between frames.
        CanvasGroup* g = groupHandle.Get();
        if (!g) co_return;
        elapsed += world().DeltaTime();
        const float fraction = duration > 0.0f ? Clamp01(elapsed / duration) : 1.0f;
        g->alpha = Lerp(from, to, fraction);
        co_await NextFrame{};
    }
    if (onFinish) onFinish();
}

// Both callbacks must be set; unlike in the delays, neither is tested before the call. With times
// 2 and seconds 0.5, `loopAction` runs at about 0, 0.5 and 1 s, `onFinish` at 1.5 s.
Routine ActiveUtility::Loops(int times, float seconds, Action loopAction, Action onFinish) {
    WaitForSeconds wait{seconds};  // one wait, reused for every repetition
    for (int i = 0; i <= times; ++i) {
        loopAction();
        co_await wait;
    }
    onFinish();
}

Routine ActiveUtility::DelayMethod(float waitTime, Action action) {
    co_await WaitForSeconds{waitTime};
    if (action) action();
}

Routine ActiveUtility::DelayMethod(Action action) {
    co_await NextFrame{};
    if (action) action();
}

}  // namespace kagi
