#pragma once
// Whether this build may start threads of its own, and what a thread may ask
// of the system. The web build has none (a page served without cross-origin
// isolation gets no SharedArrayBuffer): there the storage writer, the
// picture decoders and the ad stand-in's worker do their work on the main
// loop instead, a piece at a time.

namespace kagi {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HAS_THREADS = false;  ///< no thread but the main loop
#else
inline constexpr bool HAS_THREADS = true;
#endif

/// Sets the scheduling niceness of the calling thread (0 is the main loop's;
/// higher yields to it). Nothing where the system has no such setting.
void SetThreadNiceness(int niceness);

}  // namespace kagi
