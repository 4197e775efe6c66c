#pragma once
// Running game time by hand: "run for N seconds" is a whole number of frames,
// counted rather than summed from float steps, so that a long run stays exact.
//
//   void RunFor(double seconds) { kagi::test::RunFor(seconds, STEP, [&] { world.Frame(STEP); }); }

#include <cmath>

namespace kagi::test {

/// Frames of `step` seconds in `seconds` of game time: round(seconds / step),
/// never negative (1 s at 1/60 s a frame is 60 frames; 0.5 s at 0.05 s is 10).
inline int FramesIn(double seconds, double step) {
    const long frames = std::lround(seconds / step);
    return frames > 0 ? static_cast<int>(frames) : 0;
}

/// Calls `frame` FramesIn(seconds, step) times: one call runs one frame.
template <class Frame>
void RunFor(double seconds, double step, Frame&& frame) {
    for (int i = FramesIn(seconds, step); i > 0; --i) frame();
}

}  // namespace kagi::test
