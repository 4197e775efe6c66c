/*
 * Turns the words of driver commands into pointer, key and window input for the engine and answers
 * with text: an empty string means success, anything else is the failure message. A command parses
 * its words, finds a point or a control where it needs one, and hands it to the one Player they
 * share, which injects events and runs frames between them so that the engine takes them one at a
 * time. Controls are looked up afresh for each command, since the frames run by an earlier one may
 * have changed the world.
 */
#include "engine/ui/UiDriverCommands.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/device/KeyName.h"
#include "engine/runtime/Engine.h"
#include "engine/script/Driver.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapAim.h"
#include "engine/ui/Text.h"

namespace kagi {
namespace {

// Needs exactly `count` words, and `out` must have room for that many floats. A bad word stops the
// parse at once, so `out` may be partly written when this returns false.
bool ParsePoints(const std::vector<std::string>& args, float* out, std::size_t count) {
    if (args.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!NumberText::Parse(args[i], out[i])) return false;
    }
    return true;
}

// A window side for `window`: whole pixels, 1 to MAX_WINDOW_SIDE.
bool ParseWindowSide(const std::string& word, int& out) {
    unsigned value = 0;
    // The range is checked while the value is still unsigned, so the cast below cannot overflow: 1
    // and 16384 pass, 0 and 16385 are refused. `out` is left alone on failure.
    if (!NumberText::Parse(word, value) || value < 1 || value > MAX_WINDOW_SIDE) return false;
    out = static_cast<int>(value);
    return true;
}

// A name or label may be given as several words: Start and Game become "Start Game", with a single
// space between them.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& word : args) text += (text.empty() ? "" : " ") + Driver::Unquote(word);
    return text;
}

// The bare name is tried first and matches whatever the target's type is. The qualified form needs
// a live target, because the type name is read from it; a call whose target is gone can match by
// its bare name only.
bool BindingMatches(const MethodCall& call, std::string_view method) {
    if (call.methodName == method) return true;
    const Component* target = call.target.Get();
    return target && target->TypeName() + "." + call.methodName == method;
}

// Plays pointer input into the engine the way the window would deliver it.
class Player {
public:
    explicit Player(Engine& engine) : engine_(engine), aim_(engine) {}

    TapAim& Aim() { return aim_; }

    // Down and up get a frame each, so the pressed state lasts for a frame before the release.
    // `screen` is in surface pixels, not in the canvas units that the commands take.
    void Tap(Vec2 screen) {
        Inject(InputEventType::PointerDown, screen);
        engine_.RunFrames(1);
        Inject(InputEventType::PointerUp, screen);
        engine_.RunFrames(1);
    }

    void Drag(Vec2 from, Vec2 to) {
        Inject(InputEventType::PointerDown, from);
        engine_.RunFrames(1);
        // Starts at 1 because the down event already sits at `from`, and ends with t = 1 so that
        // the last move lands on `to` before the release there. From x = 0 to x = 600 the six
        // moves go to 100, 200 and so on up to 600; with the frames for down and up a drag takes
        // eight frames.
        for (int i = 1; i <= DRAG_STEPS; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(DRAG_STEPS);
            Inject(InputEventType::PointerMove, {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)});
            engine_.RunFrames(1);
        }
        Inject(InputEventType::PointerUp, to);
        engine_.RunFrames(1);
    }

    /// Clicks the centre of `control` and checks that the click reached it.
    std::string Click(Selectable& control, const std::string& what) {
        Vec2 screen;
        std::string error;
        if (!aim_.CentreOf(control.gameObject(), screen, error)) return what + ": " + error;
        const int before = control.AcceptedInputs();
        // The tap runs two frames, in which the click may destroy the control. It is therefore
        // reached through a handle afterwards, and its path is copied now for the message.
        Handle<Selectable> handle(&control);
        const std::string path = control.gameObject().Path();
        Tap(screen);
        Selectable* after = handle.Get();
        // An unchanged count means that the control took no input from the tap. A control that is
        // gone by now counts as reached, since there is no count left to compare.
        if (after && after->AcceptedInputs() == before) {
            return what + ": the tap at " + TapAim::Describe(screen) + " (surface pixels) did not reach " + path +
                   " (covered by another element, or off screen)";
        }
        return "";
    }

    /// Presses `key` through the input path, one frame.
    void PressKey(Key key) {
        InputEvent e;
        e.type = InputEventType::Key;
        e.key = key;
        engine_.InjectInput(e);
        engine_.RunFrames(1);
    }

    /// Resizes the window's drawable to `size` pixels and runs the frame that
    /// takes the Resize event.
    std::string ResizeWindow(PixelSize size) {
        Window* window = engine_.GetDevice().window;
        if (!window) return "window: the engine has no window";
        if (!window->Resize(size)) {
            return "window: the window cannot take " + std::to_string(size.w) + " x " + std::to_string(size.h) +
                   " pixels";
        }
        engine_.RunFrames(1);
        return "";
    }

    std::string Screenshot(const std::string& file) {
        Renderer* renderer = engine_.GetDevice().renderer;
        if (!renderer) return "screenshot: the engine has no renderer";
        // The request must come before the frame and the save after it. The redraw is forced
        // because a frame whose draw list has not changed would otherwise draw nothing.
        renderer->RequestScreenshot();
        engine_.RequestRedraw();
        engine_.RunFrames(1);
        if (!renderer->SaveScreenshot(file)) return "screenshot: could not write " + file;
        return "";
    }

private:
    // Pointer id 0 is used for every event, so the down, moves and up of a gesture belong to the
    // same press.
    void Inject(InputEventType type, Vec2 screen) {
        InputEvent e;
        e.type = type;
        e.position = screen;
        e.pointerId = 0;
        engine_.InjectInput(e);
    }

    Engine& engine_;
    TapAim aim_;
};

// Compares the one Text that GetComponentInChildren returns, and the match is exact, case
// included. Inactive and non-interactable buttons are left out, so a hidden copy with the same
// label does not make the choice ambiguous.
std::vector<Button*> ButtonsLabelled(World& world, const std::string& label) {
    std::vector<Button*> out;
    for (Button* button : world.FindAll<Button>(Inactive::Exclude)) {
        if (!button->IsInteractable()) continue;
        const Text* text = button->gameObject().GetComponentInChildren<Text>();
        if (text && text->text == label) out.push_back(button);
    }
    return out;
}

std::string Paths(const std::vector<Selectable*>& controls) {
    std::string out;
    for (const Selectable* c : controls) out += (out.empty() ? "" : ", ") + c->gameObject().Path();
    return out;
}

}  // namespace

std::vector<Selectable*> ControlsBoundTo(World& world, std::string_view method) {
    std::vector<Selectable*> out;
    for (Selectable* control : world.FindAll<Selectable>(Inactive::Exclude)) {
        if (!control->IsInteractable()) continue;
        for (const MethodCall* call : control->Bindings()) {
            if (!BindingMatches(*call, method)) continue;
            out.push_back(control);
            // One match is enough. Without the break a control with two bindings to the same
            // method would be listed twice, and `press` would report several controls.
            break;
        }
    }
    return out;
}

// The lambdas share one Player, which the shared_ptr in each of them keeps alive. The engine is
// held by reference only, so it must outlive the commands.
void InstallUiDriverCommands(Driver& driver, Engine& engine) {
    auto player = std::make_shared<Player>(engine);
    driver.AddCommand("tap", [player](const auto& args) -> std::string {
        float p[2];
        if (!ParsePoints(args, p, 2)) return "usage: tap X Y";
        player->Tap(player->Aim().ReferencePoint({p[0], p[1]}));
        return "";
    });
    driver.AddCommand("tap-object", [player, &engine](const auto& args) -> std::string {
        if (args.empty()) return "usage: tap-object NAME";
        const std::string name = Joined(args);
        GameObject* object = engine.GetWorld().FindObject(name);
        if (!object) return "tap-object: no active object named \"" + name + "\"";
        // Asked before any input is sent, so a tap that would miss is reported without running a
        // frame.
        if (std::string miss = player->Aim().WhyTapMisses(*object); !miss.empty()) return "tap-object: " + miss;
        Vec2 screen;
        std::string error;
        player->Aim().CentreOf(*object, screen, error);
        player->Tap(screen);
        return "";
    });
    driver.AddCommand("drag", [player](const auto& args) -> std::string {
        float p[4];
        if (!ParsePoints(args, p, 4)) return "usage: drag X1 Y1 X2 Y2";
        player->Drag(player->Aim().ReferencePoint({p[0], p[1]}), player->Aim().ReferencePoint({p[2], p[3]}));
        return "";
    });
    driver.AddCommand("press", [player, &engine](const auto& args) -> std::string {
        if (args.size() != 1) return "usage: press METHOD";
        const std::string method = Driver::Unquote(args[0]);
        const auto controls = ControlsBoundTo(engine.GetWorld(), method);
        if (controls.empty()) return "press: no active, interactable control is bound to " + method;
        // With several matches the paths are listed rather than the first one clicked, so the
        // outcome never depends on the order of the search.
        if (controls.size() > 1) return "press: several controls are bound to " + method + ": " + Paths(controls);
        return player->Click(*controls.front(), "press " + method);
    });
    driver.AddCommand("press-label", [player, &engine](const auto& args) -> std::string {
        if (args.empty()) return "usage: press-label TEXT";
        const std::string label = Joined(args);
        const auto buttons = ButtonsLabelled(engine.GetWorld(), label);
        if (buttons.empty()) return "press-label: no active, interactable button reads \"" + label + "\"";
        if (buttons.size() > 1) {
            return "press-label: several buttons read \"" + label +
                   "\": " + Paths(std::vector<Selectable*>(buttons.begin(), buttons.end()));
        }
        return player->Click(*buttons.front(), "press-label " + label);
    });
    driver.AddCommand("key", [player](const auto& args) -> std::string {
        if (args.size() != 1) return "usage: key NAME";
        const std::string name = Driver::Unquote(args[0]);
        const Key key = KeyFromName(name);
        if (key == Key::None) {
            std::string known;
            for (const auto& entry : KEY_NAMES) known += (known.empty() ? "" : ", ") + std::string(entry.first);
            return "key: no key named \"" + name + "\" (known: " + known + ")";
        }
        player->PressKey(key);
        return "";
    });
    driver.AddCommand("window", [player](const auto& args) -> std::string {
        int size[2] = {0, 0};
        // The number of words is tested first, so args[0] and args[1] are read only when both
        // exist.
        if (args.size() != 2 || !ParseWindowSide(args[0], size[0]) || !ParseWindowSide(args[1], size[1])) {
            return "usage: window W H (whole pixels, 1 to " + std::to_string(MAX_WINDOW_SIDE) + ")";
        }
        return player->ResizeWindow({size[0], size[1]});
    });
    driver.AddCommand("screenshot", [player](const auto& args) -> std::string {
        if (args.size() != 1) return "usage: screenshot FILE";
        return player->Screenshot(Driver::Unquote(args[0]));
    });
}

}  // namespace kagi
