/*
 * Translates one SDL event at a time into at most one engine input event appended to `out`. Mouse
 * positions are scaled from window points to drawable pixels, while finger positions, already
 * fractions of the window, are multiplied by the drawable size. The state kept between calls is
 * slots_, which ties a finger to its pointer id from touch to lift, so the events of one finger
 * must reach the same translator in order.
 */
#include "platform/SdlInputTranslator.h"

namespace kagi {
namespace {

// A window 800 wide with a drawable 1600 wide gives a factor of 2, so x = 100 becomes 200. A
// window size of 0 falls back to a factor of 1 instead of dividing by zero.
Vec2 ScalePoint(int x, int y, PixelSize windowSize, PixelSize drawableSize) {
    const float sx = windowSize.w > 0 ? static_cast<float>(drawableSize.w) / static_cast<float>(windowSize.w) : 1.0f;
    const float sy = windowSize.h > 0 ? static_cast<float>(drawableSize.h) / static_cast<float>(windowSize.h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_F11: return Key::F11;
        case SDLK_F2: return Key::F2;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE:
        // The Android back button acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        // Keys without a case here still produce an event, as Key::Other.
        default: return Key::Other;
    }
}

InputEvent Pointer(InputEventType type, Vec2 position, int pointerId) {
    InputEvent event;
    event.type = type;
    event.position = position;
    event.pointerId = pointerId;
    return event;
}

}  // namespace

void SdlInputTranslator::Translate(const SDL_Event& event, PixelSize windowSize, PixelSize drawableSize,
                                   std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: {
            InputEvent quit;
            quit.type = InputEventType::Quit;
            out.push_back(quit);
            return;
        }
        case SDL_WINDOWEVENT: {
            // An uncovered window (or one shown again) lost its pixels on some
            // renderers: report it like a resize so that everything is redrawn.
            const auto kind = event.window.event;
            if (kind != SDL_WINDOWEVENT_SIZE_CHANGED && kind != SDL_WINDOWEVENT_EXPOSED &&
                kind != SDL_WINDOWEVENT_RESTORED && kind != SDL_WINDOWEVENT_SHOWN) {
                return;
            }
            InputEvent resize;
            resize.type = InputEventType::Resize;
            resize.position = {static_cast<float>(drawableSize.w), static_cast<float>(drawableSize.h)};
            out.push_back(resize);
            return;
        }
        case SDL_KEYDOWN: {
            if (event.key.repeat != 0) return;
            InputEvent key;
            key.type = InputEventType::Key;
            key.key = ToKey(event.key.keysym.sym);
            out.push_back(key);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const auto type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                                : InputEventType::PointerUp;
            out.push_back(Pointer(type, ScalePoint(event.button.x, event.button.y, windowSize, drawableSize), 0));
            return;
        }
        case SDL_MOUSEMOTION: {
            // Moves are reported whichever buttons are held; the limit to the left button applies
            // to presses and releases.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(Pointer(InputEventType::PointerMove,
                                  ScalePoint(event.motion.x, event.motion.y, windowSize, drawableSize), 0));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: TranslateFinger(event.tfinger, event.type, drawableSize, out); return;
        default: return;
    }
}

void SdlInputTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, PixelSize drawableSize,
                                         std::vector<InputEvent>& out) {
    // Finger positions are normalised to the window, 0 to 1.
    const Vec2 position{finger.x * static_cast<float>(drawableSize.w), finger.y * static_cast<float>(drawableSize.h)};
    if (type == SDL_FINGERDOWN) {
        out.push_back(Pointer(InputEventType::PointerDown, position, ClaimSlot(finger.fingerId) + 1));
        return;
    }
    const std::optional<int> slot = FindSlot(finger.fingerId);
    if (!slot) return;  // went down before we were watching
    if (type == SDL_FINGERMOTION) {
        out.push_back(Pointer(InputEventType::PointerMove, position, *slot + 1));
        return;
    }
    // What is left is a lift. The slot is freed for the next finger that lands, while the event
    // still carries the id this finger had.
    slots_[static_cast<std::size_t>(*slot)].reset();
    out.push_back(Pointer(InputEventType::PointerUp, position, *slot + 1));
}

// Fingers A and B take slots 0 and 1; when A lifts and C lands, C gets slot 0 and B stays at 1. A
// finger that already has a slot gets the same one back, so a repeated down event does not take
// two. The list grows when every slot is taken and does not shrink, since slot numbers are indices
// into it.
int SdlInputTranslator::ClaimSlot(SDL_FingerID finger) {
    if (const std::optional<int> existing = FindSlot(finger)) return *existing;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            slots_[i] = finger;
            return static_cast<int>(i);
        }
    }
    slots_.push_back(finger);
    return static_cast<int>(slots_.size() - 1);
}

std::optional<int> SdlInputTranslator::FindSlot(SDL_FingerID finger) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // An empty slot compares unequal to every finger id.
        if (slots_[i] == finger) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace kagi
