#pragma once
// Turns SDL events into the engine's input events. Positions come out in
// drawable pixels (the pixels the renderer draws into), so a high-DPI window
// whose events arrive in window points still lines up with what is drawn.
// The mouse is pointer 0; each touching finger gets the lowest free slot
// and is pointer slot + 1 until it lifts. Mouse events that SDL synthesises
// from touches are dropped so one touch is not seen twice.

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/device/Device.h"

namespace kagi {

class SdlInputTranslator {
public:
    /// Appends the input events `event` stands for (none for events the
    /// engine does not use). `windowSize` is in window points, `drawableSize`
    /// in pixels; Resize events carry the drawable size in `position`.
    /// Left mouse button only; key repeats are dropped.
    void Translate(const SDL_Event& event, PixelSize windowSize, PixelSize drawableSize, std::vector<InputEvent>& out);

private:
    void TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, PixelSize drawableSize,
                         std::vector<InputEvent>& out);
    int ClaimSlot(SDL_FingerID finger);
    std::optional<int> FindSlot(SDL_FingerID finger) const;

    std::vector<std::optional<SDL_FingerID>> slots_;  // index = finger slot
};

}  // namespace kagi
