#pragma once
// Runs the world on a device: the frame loop (fixed 1/60 s steps headless,
// paced real time in a window), input collection, drawing, and scene
// loading from scene data. Systems (UI, audio) plug in through EngineSystem.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/script/Driver.h"

namespace kagi {

class Engine;
class FrameReport;

/// How the frames of RunFrames follow real time once a driver plays in a
/// window (DriveWindow): each waits for its turn at the frame rate, as the
/// window loop's do, or they run back to back as fast as they draw.
enum class DrivenPacing { Paced, Unpaced };

/// A part of the engine that takes input and draws (the UI, for one).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Input phase: gets this frame's events (window pixels).
    virtual void OnInput(Engine& engine, const std::vector<InputEvent>& events) {
        (void)engine;
        (void)events;
    }
    /// Drawing phase; return true when something was drawn this frame.
    virtual bool OnDraw(Engine& engine, Renderer& renderer) {
        (void)engine;
        (void)renderer;
        return false;
    }
    /// A frame with a surface to draw on in which no system needs a redraw:
    /// time for drawing work done ahead.
    virtual void OnIdle(Engine& engine) { (void)engine; }
    /// True when the screen changed since the last draw (a redraw is needed).
    virtual bool NeedsRedraw(Engine& engine) const {
        (void)engine;
        return false;
    }
    /// Called when a new scene became active.
    virtual void OnSceneLoaded(Engine& engine) { (void)engine; }
    /// Called once during a background load, when the assets that scene
    /// `sceneName` names are loaded (before it is built).
    virtual void OnScenePrepared(Engine& engine, const std::string& sceneName) {
        (void)engine;
        (void)sceneName;
    }
    /// Called once a frame while that load, prepared, waits for its
    /// activation (a loading screen covers the screen meanwhile): time for
    /// work the scene's first frames would otherwise do.
    virtual void OnSceneWaiting(Engine& engine, const std::string& sceneName) {
        (void)engine;
        (void)sceneName;
    }
};

class Engine : public DriverHost {
public:
    static constexpr float FIXED_STEP = 1.0f / 60.0f;  ///< seconds per headless frame

    explicit Engine(Device device);
    ~Engine() override;

    /// The device borrowed from the backend.
    Device& GetDevice() { return device_; }
    World& GetWorld() override { return *world_; }
    float FrameSeconds() const override { return FIXED_STEP; }
    /// Runs `count` frames of FIXED_STEP each (headless and driver); in a
    /// window driven by a script (DriveWindow) they are paced as set there.
    void RunFrames(int count) override;
    /// Lets a driver script play in the window: from now on RunFrames paces
    /// its frames (each still FIXED_STEP of game time, so the script's
    /// timings hold exactly) and writes a line per frame to
    /// KAGI_FRAME_REPORT when set, as RunWindowed does. Call again to
    /// change the pacing. Does nothing without a window.
    void DriveWindow(DrivenPacing pacing);
    /// Writes a mark line `# <seconds> <name>` into the frame report of a
    /// driven window (see DriveWindow), so that a benchmark can tell which
    /// frames a stretch of the script ran; nothing when there is no report.
    void MarkFrameReport(std::string_view name);
    /// Runs one frame of `deltaSeconds`: the steps of World.h's table, the
    /// last of them onFrameEnd.
    void Frame(float deltaSeconds);
    /// Called after every frame, once the world's frame is over (watchers
    /// such as the soak's checks); empty by default.
    std::function<void()> onFrameEnd;
    /// Window loop: runs paced frames until quit is requested; returns the
    /// exit code. Writes a line per frame to KAGI_FRAME_REPORT when set (FrameReport.h).
    int RunWindowed();
    /// One frame of the window loop (RunWindowed without its wait), for a
    /// loop the platform drives (a browser calls it once a display frame):
    /// the frame lasts the real time since the last call. False once quit
    /// is requested.
    bool WindowFrame();
    /// Asks the loop to end after this frame.
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    /// Adds a system; systems take input and draw in the order added.
    void AddSystem(std::shared_ptr<EngineSystem> system);
    /// The first system added that is a `T`, or null.
    template <class T>
    T* FindSystem() const {
        for (const auto& system : systems_) {
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        }
        return nullptr;
    }
    /// Events injected by the driver (window pixels), delivered next input phase.
    void InjectInput(const InputEvent& event) { injected_.push_back(event); }
    /// Forces a full redraw next frame (screenshots, resizes).
    void RequestRedraw() { redraw_ = true; }
    /// Frames actually drawn so far (idle frames draw nothing).
    long long DrawnFrames() const { return drawnFrames_; }

    /// The engine running now (one per process), or null.
    static Engine* Current();

private:
    /// A scene document to free at the end of frame `frame`.
    struct DocumentRelease {
        std::string path;  ///< "Scenes/<name>"
        long long frame = 0;
    };
    enum class Release { Due, All };
    void CollectInput();
    void Draw();
    /// Frees the scene documents whose frame has come (Due) or every one
    /// waiting (All: a scene load is starting), then returns the freed memory.
    void ReleaseSceneDocuments(Release which);

    class Loader;

    Device device_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Loader> loader_;  ///< the world's scene loader
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::vector<InputEvent> injected_;
    std::vector<InputEvent> events_;
    bool quit_ = false;
    bool redraw_ = true;
    long long drawnFrames_ = 0;
    // A driver playing in the window (DriveWindow).
    bool windowDriven_ = false;
    DrivenPacing drivenPacing_ = DrivenPacing::Paced;
    double nextDrivenFrame_ = 0.0;  ///< window seconds when the next paced frame may start
    std::unique_ptr<FrameReport> drivenReport_;
    // The window loop (RunWindowed, WindowFrame).
    std::unique_ptr<FrameReport> windowReport_;
    double lastWindowFrame_ = -1.0;                  ///< window seconds of the last frame; negative before the first
    std::vector<DocumentRelease> documentReleases_;  ///< documents of scenes that became active, not freed yet
};

}  // namespace kagi
