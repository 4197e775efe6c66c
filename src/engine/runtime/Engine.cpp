#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/FrameReport.h"
#include "engine/runtime/FrameSettings.h"
#include "engine/scene/SceneBuilder.h"

namespace kagi {
namespace {

Engine* g_current = nullptr;

// Background loads prepare in steps: the scene file, then a few assets per frame.
constexpr int ASSETS_PER_STEP = 4;

struct Preparation {
    std::string scene;
    std::vector<std::function<void()>> jobs;
    std::size_t next = 0;
    bool announced = false;  ///< systems were told that the assets are loaded
};

}  // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(Device device) : device_(device), world_(std::make_unique<World>()) {
    g_current = this;
    world_->sceneBuilder = [](World& world, const std::string& name) { return SceneBuilder::BuildScene(world, name); };
    auto preparation = std::make_shared<Preparation>();
    world_->scenePreparer = [this, preparation](World&, const std::string& name, int step) -> float {
        if (step == 0 || preparation->scene != name) {
            *preparation = Preparation{};
            preparation->scene = name;
            const nlohmann::json* data = Resources::LoadJson("Scenes/" + name);
            if (data) preparation->jobs = SceneBuilder::PreloadJobs(*data);
        } else {
            for (int i = 0; i < ASSETS_PER_STEP && preparation->next < preparation->jobs.size(); ++i) {
                preparation->jobs[preparation->next++]();
            }
        }
        if (preparation->next < preparation->jobs.size()) {
            return static_cast<float>(preparation->next) / static_cast<float>(preparation->jobs.size());
        }
        if (!preparation->announced) {
            preparation->announced = true;
            for (auto& system : systems_) system->OnScenePrepared(*this, name);
        }
        return 1.0f;
    };
    world_->onInput = [this] { CollectInput(); };
    world_->onDraw = [this] { Draw(); };
    world_->onSceneLoaded = [this](const std::string&) {
        redraw_ = true;
        for (auto& system : systems_) system->OnSceneLoaded(*this);
    };
}

Engine::~Engine() {
    world_.reset();
    if (g_current == this) g_current = nullptr;
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) Frame(FIXED_STEP);
}

void Engine::Frame(float deltaSeconds) {
    if (device_.audio) device_.audio->SetFrame(world_->FrameCount() + 1);
    world_->Frame(deltaSeconds);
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
    if (!needed) return;
    redraw_ = false;
    for (auto& system : systems_) system->OnDraw(*this, *renderer);
    renderer->Present();
    ++drawnFrames_;
}

int Engine::RunWindowed() {
    Window* window = device_.window;
    if (!window) return 1;
    const auto report = FrameReport::FromEnvironment();
    double last = window->Seconds();
    while (!quit_) {
        const double now = window->Seconds();
        const long long drawnBefore = drawnFrames_;
        if (report) report->Begin();
        Frame(static_cast<float>(now - last));
        if (report) report->End(drawnFrames_ != drawnBefore);
        last = now;
        const int rate = FrameSettings::targetFrameRate > 0 ? FrameSettings::targetFrameRate : 1000;
        window->WaitUntil(now + 1.0 / rate);
    }
    return 0;
}

}  // namespace kagi
