#pragma once
// The persistent helper every delay of the game runs on: it owns the
// main-loop work queue and starts timed routines (delays, repeats, group
// opacity fades) on its own object, so they outlive the caller's scene and
// stop only if this object is destroyed. A started routine runs its first
// step inside the starting call.

#include <functional>

#include "core/Action.h"
#include "core/WorkQueue.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class ActiveUtility : public Component, public SingleInstance<ActiveUtility> {
public:
    /// Work queue: any thread appends; one entry is taken and run per frame.
    WorkQueue MainTherdWorks;

    /// Does nothing (kept for callers that touch the instance to create it).
    void Init() {}

    /// Destroys the object of every direct child of `transform`; it stays.
    static void DestroyChildObjects(Transform& transform);
    /// Same, for the children of `obj`.
    static void DestroyChildObjects(GameObject& obj);

    /// Fades the group opacity of `obj` from 0 to 1 over `duration` seconds, then runs `onFinish`.
    void CanvasGroupFadeIn(GameObject& obj, float duration, Action onFinish = nullptr);
    /// Fades the group opacity of `obj` from 1 to 0 over `duration` seconds, then runs `onFinish`.
    void CanvasGroupFadeOut(GameObject& obj, float duration, Action onFinish = nullptr);
    /// Runs `loopAction` times + 1 times, `seconds` apart (first at once), then
    /// `onFinish` `seconds` after the last; with times < 0 only `onFinish`, at once.
    void LoopAction(int times, float seconds, Action loopAction, Action onFinish);
    /// Runs `action` after `waitTime` seconds of game time (an empty action is skipped).
    void DelayAction(float waitTime, Action action);
    /// Runs `action` one frame later (an empty action is skipped).
    void DelayAction(Action action);
    /// Runs `action` (when set) after `seconds` on the live instance, as
    /// DelayAction does. Without an instance (a scene run on its own) logs an
    /// error naming `requester` and times the action on the requester's
    /// object instead, so it is late only if that object goes first.
    static void DelayActionFor(Component& requester, float seconds, Action action);

    // The routine builders: they only build; the operations above start them.
    Routine CanvasGroupFadeInRoutine(ObjectHandle obj, float duration, Action onFinish);
    Routine CanvasGroupFadeOutRoutine(ObjectHandle obj, float duration, Action onFinish);
    Routine Loops(int times, float seconds, Action loopAction, Action onFinish);
    Routine DelayMethod(float waitTime, Action action);
    Routine DelayMethod(Action action);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<ActiveUtility>& t);

private:
    Routine Fade(ObjectHandle obj, float duration, float from, float to, Action onFinish);
    void Run(Routine routine);
};

}  // namespace kagi
