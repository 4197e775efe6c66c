// SDL events to engine input: scaling to drawable pixels, finger slots, and
// dropping what must not reach the engine.
#include <gtest/gtest.h>

#include <vector>

#include "platform/SdlInputTranslator.h"

namespace kagi {
namespace {

// Feeds hand-built SDL events to an SdlInputTranslator and checks the engine events that come out.
// The helpers fill in only the fields a test needs, and the fixture passes each event on with the
// same window and drawable sizes. Mouse positions arrive in window pixels and finger positions as
// fractions, yet both must come out in drawable pixels. The translator remembers which finger
// holds which slot between events, so the order of calls within a test matters.
constexpr PixelSize kWindow{540, 960};
constexpr PixelSize kDrawable{1080, 1920};  // a 2x high-DPI display

// The defaults describe a left click from a real mouse; passing SDL_TOUCH_MOUSEID as `which` marks
// it as made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives touch positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

class SdlInputTranslatorTest : public testing::Test {
protected:
    // Starts from an empty list each time, so its size tells how many engine events this one SDL
    // event produced.
    std::vector<InputEvent> Feed(const SDL_Event& event) {
        std::vector<InputEvent> out;
        translator.Translate(event, kWindow, kDrawable, out);
        return out;
    }
    void ExpectPointer(const SDL_Event& event, InputEventType type, int pointerId, Vec2 position) {
        const std::vector<InputEvent> out = Feed(event);
        // A failed assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, type);
        EXPECT_EQ(out[0].pointerId, pointerId);
        EXPECT_FLOAT_EQ(out[0].position.x, position.x);
        EXPECT_FLOAT_EQ(out[0].position.y, position.y);
    }

    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, MouseIsPointerZeroInDrawablePixels) {
    // 100 * 1080 / 540 = 200 and 50 * 1920 / 960 = 100.
    ExpectPointer(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), InputEventType::PointerDown, 0, {200, 100});
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    ExpectPointer(motion, InputEventType::PointerMove, 0, {20, 40});
    // The window's far corner maps to the full drawable size, with no clamping to the last pixel.
    ExpectPointer(MouseButton(SDL_MOUSEBUTTONUP, 540, 960), InputEventType::PointerUp, 0, {1080, 1920});

    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
    // Mouse events SDL makes from touches would double every tap.
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
    // The same motion gave a pointer move above; only its source has changed.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Feed(motion).empty());
}

TEST_F(SdlInputTranslatorTest, FingersTakeTheLowestFreeSlot) {
    // Finger ids are arbitrary, so they map to small slots starting at 1, as 0 is the mouse. The
    // fraction scales straight to the drawable: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
    ExpectPointer(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), InputEventType::PointerDown, 1, {540, 480});
    ExpectPointer(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f), InputEventType::PointerDown, 2, {0, 1920});
    ExpectPointer(Finger(SDL_FINGERMOTION, 42, 0.1f, 0.5f), InputEventType::PointerMove, 2, {108, 960});
    // The up event still reports slot 1; the slot becomes free only for fingers that come down
    // afterwards.
    ExpectPointer(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f), InputEventType::PointerUp, 1, {540, 960});
    // Slot 1 is free again; finger 42 keeps slot 2.
    ExpectPointer(Finger(SDL_FINGERDOWN, 99, 1.0f, 0.0f), InputEventType::PointerDown, 1, {1080, 0});
    // Finger 99 taking slot 1 has not disturbed finger 42, which lifts from slot 2.
    ExpectPointer(Finger(SDL_FINGERUP, 42, 0.1f, 0.5f), InputEventType::PointerUp, 2, {108, 960});
    // A finger we never saw go down is ignored.
    EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)).empty());
    EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)).empty());
}

TEST_F(SdlInputTranslatorTest, KeysQuitAndResize) {
    struct KeyCase {
        SDL_Keycode code;
        Key key;
    };
    // Escape and Android's back key come out as the same key, and a key without a mapping still
    // gives an event, as Key::Other.
    for (const KeyCase& c :
         {KeyCase{SDLK_ESCAPE, Key::Escape}, KeyCase{SDLK_AC_BACK, Key::Escape}, KeyCase{SDLK_F11, Key::F11},
          KeyCase{SDLK_SPACE, Key::Space}, KeyCase{SDLK_a, Key::Other}}) {
        const std::vector<InputEvent> out = Feed(KeyDown(c.code));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, InputEventType::Key);
        EXPECT_EQ(out[0].key, c.key);
    }
    EXPECT_TRUE(Feed(KeyDown(SDLK_ESCAPE, 1)).empty());  // auto-repeat

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(Feed(quit).size(), 1u);
    EXPECT_EQ(Feed(quit)[0].type, InputEventType::Quit);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    const std::vector<InputEvent> out = Feed(resize);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::Resize);
    // The event's own size fields are zero here, so the new size must come from the drawable size
    // passed to Translate.
    EXPECT_EQ(out[0].position, (Vec2{1080, 1920}));
    // Moving the window changes no size, so it gives no event.
    resize.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_TRUE(Feed(resize).empty());
}

}  // namespace
}  // namespace kagi
