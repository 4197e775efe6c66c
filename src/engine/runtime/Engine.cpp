#include "engine/runtime/Engine.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/FrameReport.h"
#include "engine/runtime/FrameSettings.h"
#include "engine/scene/SceneBuilder.h"

namespace kagi {
namespace {

Engine* g_current = nullptr;

// Assets loaded and objects built per frame by a background load (Engine::Loader).
constexpr int ASSETS_PER_STEP = 4;
constexpr int OBJECTS_PER_STEP = 16;
// A scene's document is freed this many frames after the scene became
// active: past the frame that starts its components and first draws it
// (freeing the main scene's takes about as long as handing the pages back).
constexpr long long DOCUMENT_RELEASE_FRAMES = 2;

// A scene change frees the old scene's objects and the new one's document:
// blocks spread through the heap, which the C library keeps resident until
// reused. Hands the free pages back to the system (about 1 ms at the main
// scene).
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

Engine* Engine::Current() { return g_current; }

// The engine's scene loader: builds scenes from scene data, and prepares a
// background load in steps, one per frame: the scene file, then a few assets
// per frame (their pictures then decode on worker threads; the systems are
// told once they are loaded), then the scene's objects a slice per frame,
// detached until activation.
class Engine::Loader final : public SceneLoader {
public:
    explicit Loader(Engine& engine) : engine_(engine) {}

    bool Build(World& world, const std::string& name) override {
        // A scene a background load built ahead only needs adding.
        if (build_ && built_ && scene_ == name) {
            auto build = std::move(build_);
            Reset();
            return build->Activate();
        }
        Reset();
        engine_.ReleaseSceneDocuments(Release::All);  // a scene loaded again reads its file again
        return SceneBuilder::BuildScene(world, name);
    }

    float Prepare(World& world, const std::string& name, int step) override {
        if (step == 0 || scene_ != name) {
            Reset();
            engine_.ReleaseSceneDocuments(Release::All);
            scene_ = name;
            const nlohmann::json* data = Resources::LoadJson("Scenes/" + name);
            if (data) jobs_ = SceneBuilder::PreloadJobs(*data);
            build_ = SceneBuild::Start(world, name);
            built_ = build_ == nullptr;  // activation then reports the missing scene
        } else if (next_ < jobs_.size()) {
            for (int i = 0; i < ASSETS_PER_STEP && next_ < jobs_.size(); ++i) jobs_[next_++]();
        } else if (!built_) {
            built_ = build_->Step(OBJECTS_PER_STEP);
        }
        if (next_ == jobs_.size() && !announced_) {
            announced_ = true;
            for (auto& system : engine_.systems_) system->OnScenePrepared(engine_, name);
        }
        if (built_) return 1.0f;
        const float done = static_cast<float>(next_ + build_->Built());
        return done / static_cast<float>(jobs_.size() + std::max(build_->Total(), 1));
    }

    void Waiting(World&, const std::string& name) override {
        for (auto& system : engine_.systems_) system->OnSceneWaiting(engine_, name);
    }

    /// Lets go of a load under way (its objects, built detached, go with it).
    void Reset() {
        scene_.clear();
        jobs_.clear();
        next_ = 0;
        announced_ = false;
        build_.reset();
        built_ = false;
    }

private:
    Engine& engine_;
    std::string scene_;                        ///< the scene being prepared
    std::vector<std::function<void()>> jobs_;  ///< its asset loads
    std::size_t next_ = 0;                     ///< the next of jobs_
    bool announced_ = false;                   ///< systems were told that the assets are loaded
    std::unique_ptr<SceneBuild> build_;        ///< the scene's objects, built so far
    bool built_ = false;                       ///< every object is built (or the build failed to start)
};

Engine::Engine(Device device)
    : device_(device), world_(std::make_unique<World>()), loader_(std::make_unique<Loader>(*this)) {
    g_current = this;
    world_->sceneLoader = loader_.get();
    world_->onInput = [this] { CollectInput(); };
    world_->onDraw = [this] { Draw(); };
    world_->onSceneLoaded = [this](const std::string& name) {
        redraw_ = true;
        for (auto& system : systems_) system->OnSceneLoaded(*this);
        // The scene's objects are built and nothing reads its document until
        // the scene loads again (the main scene's takes about 0.7 MB parsed).
        documentReleases_.push_back({"Scenes/" + name, world_->FrameCount() + DOCUMENT_RELEASE_FRAMES});
    };
}

Engine::~Engine() {
    // A scene built ahead goes while the world it was built for still stands.
    world_->sceneLoader = nullptr;
    loader_.reset();
    world_.reset();
    for (const DocumentRelease& r : documentReleases_) Resources::ReleaseJson(r.path);
    if (g_current == this) g_current = nullptr;
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) {
        if (!windowDriven_) {
            Frame(FIXED_STEP);
            continue;
        }
        // A driven window: the frame waits for its turn, then is reported as
        // the window loop reports its own.
        Window& window = *device_.window;
        if (drivenPacing_ == DrivenPacing::Unpaced) window.Yield();
        if (drivenPacing_ == DrivenPacing::Paced) {
            window.WaitUntil(nextDrivenFrame_);
            const int rate = FrameSettings::targetFrameRate > 0 ? FrameSettings::targetFrameRate : 1000;
            const double now = window.Seconds();
            // A frame that ran long moves the beat instead of rushing the next ones.
            nextDrivenFrame_ = std::max(nextDrivenFrame_, now - 1.0 / rate) + 1.0 / rate;
        }
        const long long drawnBefore = drawnFrames_;
        if (drivenReport_) drivenReport_->Begin();
        Frame(FIXED_STEP);
        if (drivenReport_) drivenReport_->End(drawnFrames_ != drawnBefore);
    }
}

void Engine::DriveWindow(DrivenPacing pacing) {
    if (!device_.window) return;
    if (!windowDriven_) drivenReport_ = FrameReport::FromEnvironment();
    windowDriven_ = true;
    drivenPacing_ = pacing;
    nextDrivenFrame_ = device_.window->Seconds();
}

void Engine::MarkFrameReport(std::string_view name) {
    if (drivenReport_) drivenReport_->Mark(name);
}

void Engine::Frame(float deltaSeconds) {
    // The steps of World.h's table: 0, then 1 to 8 (the world's), then 9.
    if (device_.audio) device_.audio->SetFrame(world_->FrameCount() + 1);
    world_->Frame(deltaSeconds);
    ReleaseSceneDocuments(Release::Due);
    if (onFrameEnd) onFrameEnd();
}

void Engine::ReleaseSceneDocuments(Release which) {
    const long long now = world_->FrameCount();
    const auto due = [&](const DocumentRelease& r) { return which == Release::All || r.frame <= now; };
    if (std::none_of(documentReleases_.begin(), documentReleases_.end(), due)) return;
    std::erase_if(documentReleases_, [&](const DocumentRelease& r) {
        if (!due(r)) return false;
        Resources::ReleaseJson(r.path);
        return true;
    });
    ReturnFreedMemory();
}

void Engine::CollectInput() {
    events_.clear();
    if (device_.window) device_.window->PollEvents(events_);
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    for (const InputEvent& e : events_) {
        if (e.type == InputEventType::Quit) quit_ = true;
        if (e.type == InputEventType::Resize) redraw_ = true;
        if (e.type == InputEventType::Key && e.key == Key::F11 && device_.window) device_.window->ToggleFullscreen();
    }
    for (auto& system : systems_) system->OnInput(*this, events_);
}

void Engine::Draw() {
    Renderer* renderer = device_.renderer;
    // A surface that takes no drawing this frame (headless, no screenshot
    // asked for) needs no comparison of what would be drawn either.
    if (!renderer || !renderer->Drawing()) return;
    bool needed = redraw_;
    for (auto& system : systems_) needed = system->NeedsRedraw(*this) || needed;
    if (!needed) {
        for (auto& system : systems_) system->OnIdle(*this);
        return;
    }
    redraw_ = false;
    for (auto& system : systems_) system->OnDraw(*this, *renderer);
    renderer->Present();
    ++drawnFrames_;
}

int Engine::RunWindowed() {
    Window* window = device_.window;
    if (!window) return 1;
    while (WindowFrame()) {
        const int rate = FrameSettings::targetFrameRate > 0 ? FrameSettings::targetFrameRate : 1000;
        window->WaitUntil(lastWindowFrame_ + 1.0 / rate);
    }
    return 0;
}

bool Engine::WindowFrame() {
    Window* window = device_.window;
    if (!window || quit_) return false;
    if (lastWindowFrame_ < 0.0) {
        windowReport_ = FrameReport::FromEnvironment();
        lastWindowFrame_ = window->Seconds();
    }
    const double now = window->Seconds();
    const long long drawnBefore = drawnFrames_;
    if (windowReport_) windowReport_->Begin();
    Frame(static_cast<float>(now - lastWindowFrame_));
    if (windowReport_) windowReport_->End(drawnFrames_ != drawnBefore);
    lastWindowFrame_ = now;
    return !quit_;
}

}  // namespace kagi
