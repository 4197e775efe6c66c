#pragma once
// Frame pacing asked for by the game: the window loop paces to
// targetFrameRate; vSyncCount 1 presents on every display refresh.

namespace kagi {

struct FrameSettings {
    static inline int targetFrameRate = 60;  ///< frames per second; 0 or less: unpaced
    static inline int vSyncCount = 1;        ///< 0: no vertical sync, 1: every refresh
};

}  // namespace kagi
