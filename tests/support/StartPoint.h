#pragma once
// Runs a piece of game code the way a player or a scene starts it: from a
// pointer handler (a press through the engine's real input path), from a
// component's Start, or from its Update. Timing tests run each case from all
// three and count frames from the frame the code ran in.
//
//   FrameStarter starter(engine);
//   const long long start = starter.Run(StartPoint::Update, [&] { utility.DelayAction(1.0f, done); });
//   // ... run frames, compare the frame numbers seen with `start`

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kagi::test {

enum class StartPoint { PointerHandler, Start, Update };

inline const StartPoint ALL_START_POINTS[] = {StartPoint::PointerHandler, StartPoint::Start, StartPoint::Update};

inline std::string StartPointName(StartPoint point) {
    switch (point) {
        case StartPoint::PointerHandler: return "PointerHandler";
        case StartPoint::Start: return "Start";
        case StartPoint::Update: return "Update";
    }
    return "?";
}

/// Lets test failures name the start point.
inline void PrintTo(StartPoint point, std::ostream* out) { *out << StartPointName(point); }

/// Runs its action once, at its start point, and notes the frame.
class StartPointProbe : public Component, public IPointerDownHandler {
public:
    StartPoint point = StartPoint::Update;
    std::function<void()> action;
    long long ranInFrame = -1;

    void Start() override {
        if (point == StartPoint::Start) Fire();
    }
    void Update() override {
        if (point == StartPoint::Update) Fire();
    }
    void OnPointerDown(const PointerEvent&) override {
        if (point == StartPoint::PointerHandler) Fire();
    }

private:
    void Fire() {
        if (ranInFrame >= 0) return;
        ranInFrame = world().FrameCount();
        if (action) action();
    }
};

class FrameStarter {
public:
    /// Canvas order of the probe's press area: above every canvas of the game.
    static constexpr int PROBE_SORTING_ORDER = 1 << 20;

    /// Adds a UI system to `engine` so that presses reach pointer handlers
    /// (the engine must not have one yet).
    explicit FrameStarter(Engine& engine) : engine_(engine) { engine_.AddSystem(std::make_shared<UiSystem>()); }

    /// Runs `action` from `point` inside the next frame (the press: a pointer
    /// down on a full-screen element above everything) and returns the number
    /// of that frame. The probe is gone again afterwards.
    long long Run(StartPoint point, std::function<void()> action) {
        World& world = engine_.GetWorld();
        GameObject& root = world.CreateObject("StartPointProbe");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().sortingOrder = PROBE_SORTING_ORDER;
        auto& probe = root.AddComponent<StartPointProbe>();
        probe.point = point;
        probe.action = std::move(action);
        if (point == StartPoint::PointerHandler) {
            auto& area = root.AddComponent<Image>();
            area.color.a = 0.0f;
            InputEvent down;
            down.type = InputEventType::PointerDown;
            const PixelSize surface = UiInput::SurfaceOf(engine_);
            down.position = {surface.w / 2.0f, surface.h / 2.0f};
            engine_.InjectInput(down);
        }
        engine_.RunFrames(1);
        const long long frame = probe.ranInFrame;
        if (point == StartPoint::PointerHandler) {
            InputEvent up;
            up.type = InputEventType::PointerUp;
            engine_.InjectInput(up);
        }
        world.Destroy(&root);
        return frame;
    }

private:
    Engine& engine_;
};

}  // namespace kagi::test
