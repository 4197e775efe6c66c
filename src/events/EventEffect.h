#pragma once
// Frames the completion of an event point: decides when its event action
// (row marked, related points, results) and its finish action (player input
// back on) run. Every wait is a timed routine on the persistent
// ActiveUtility, in game time.
//
//   None               both actions at once
//   Wait               0.75 s; event action, finish action
//   DisableInterfaces  0.75 s; lock every interface view; 1 s; release;
//                      event action, finish action
//   FadeOut            0.3 s; screen transition Pattern1 (0.5 s each way,
//                      0.2 s between): the event action once the screen is
//                      covered, the finish action once it is visible again

#include "core/Action.h"
#include "events/EventEffectType.h"

namespace kagi {

class EventEffect {
public:
    static constexpr float WAIT_SECONDS = 0.75f;          ///< before the actions of Wait and DisableInterfaces
    static constexpr float LOCK_SECONDS = 1.0f;           ///< the interface lock of DisableInterfaces
    static constexpr float FADE_DELAY_SECONDS = 0.3f;     ///< before the screen transition of FadeOut
    static constexpr float FADE_INTERVAL_SECONDS = 0.2f;  ///< covered time of the FadeOut transition
    static constexpr float FADE_DURATION_SECONDS = 0.5f;  ///< each half of the FadeOut transition

    /// Runs `eventAction` and then `onFinish` (either may be empty), framed by
    /// `type` (see above). Returns at once; only None runs them inside the call.
    static void EffectWithAction(EventEffectType type, Action eventAction, Action onFinish);
};

}  // namespace kagi
