#pragma once
// The world: the scene tree, the frame, game time, routines and scene changes.
//
// One frame, as the engine runs it (Engine::Frame runs step 0, then the
// world's Frame(dt), steps 1 to 8, then step 9):
//   0. audio stamp  the audio device is told the frame's number (its records)
//   1. clock        frame number and game time advance (routines started from
//                   here on count their waits from this frame)
//   2. input        the frame's input callback (pointer events are delivered here)
//   3. starts       Start of every component that awoke and has not started yet
//   4. updates      Update, in scene order
//   5. routines     due routine steps (waits over, next-frame waits)
//   6. late updates LateUpdate, in scene order
//   7. end of frame destroyed objects and components are freed; a requested
//                   scene change happens; a background load advances (its
//                   SceneLoader prepares a step, or waits for activation)
//   8. drawing      the frame's draw callback: the engine's systems draw when
//                   one of them needs it, else do idle work (EngineSystem::OnIdle)
//   9. frame end    the documents of scenes active for two frames are freed;
//                   Engine::onFrameEnd (watchers such as the soak's checks)
// Game time is the sum of frame deltas; each delta is clamped to MAX_DELTA.
//
// Index: World (objects, look-ups, frame, routines, scenes).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneLoader.h"

namespace kagi {

/// A background scene load: progress runs from 0 to 0.9 while activation is
/// held back, then becomes 1 once the scene is active.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class World {
public:
    static constexpr float MAX_DELTA = 1.0f / 3.0f;  ///< seconds; longer stalls are clamped
    static constexpr int TARGET_FRAME_RATE = 60;     ///< frames per second
    static constexpr bool VSYNC = true;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects --------------------------------------------------------
    /// Creates an active object under `parent` (null: a root), added last.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Destroys an object and its subtree: gone at once, freed at the end of the frame.
    void Destroy(GameObject* object);
    /// Destroys one component.
    void Destroy(Component* component);
    /// Live root objects in order.
    std::vector<GameObject*> Roots() const;
    /// First live object with this name (active only unless `inactive` is Include), depth first.
    GameObject* FindObject(std::string_view name, Inactive inactive = Inactive::Exclude) const;
    /// Object by slash path from a root ("Canvas/Panel"); inactive objects included.
    GameObject* FindPath(std::string_view path) const;
    /// First active object with this tag.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every active object with this tag, in scene order.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    /// Every live component of type T (inactive objects included), in scene order.
    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Include) const {
        std::vector<T*> out;
        for (GameObject* root : Roots()) {
            for (T* c : root->GetComponentsInChildren<T>(inactive)) out.push_back(c);
        }
        return out;
    }
    /// First live component of type T on an active object.
    template <class T>
    T* FindFirst() const {
        for (GameObject* root : Roots()) {
            if (T* c = root->GetComponentInChildren<T>(Inactive::Exclude)) return c;
        }
        return nullptr;
    }

    // --- frame ----------------------------------------------------------
    /// Runs one frame of `deltaSeconds` (clamped to MAX_DELTA).
    void Frame(float deltaSeconds);
    /// Called in the input phase of every frame.
    std::function<void()> onInput;
    /// Called in the drawing phase of every frame.
    std::function<void()> onDraw;
    /// Called right after a scene became active (after its objects awoke).
    std::function<void(const std::string&)> onSceneLoaded;
    /// Game time in seconds: the sum of the frame deltas so far.
    double Time() const { return time_; }
    /// The current frame's delta, seconds.
    float DeltaTime() const { return delta_; }
    /// Frames run so far; the frame running now has this number.
    long long FrameCount() const { return frame_; }

    // --- routines -------------------------------------------------------
    /// Starts a routine owned by `owner`; its first step runs inside this call.
    void StartRoutine(GameObject& owner, Routine routine) { routines_.Start(owner, std::move(routine)); }
    RoutineScheduler& Routines() { return routines_; }

    // --- scenes ---------------------------------------------------------
    /// Builds, prepares and activates scenes (SceneLoader.h); set by whoever
    /// runs the world, and must outlive it or be reset first. Without one a
    /// scene change loads nothing (an error is logged).
    SceneLoader* sceneLoader = nullptr;
    /// Replaces the current scene at the end of this frame.
    void LoadScene(std::string name);
    /// Starts a background load; the scene replaces the current one at the end
    /// of the frame in which preparation is complete and activation allowed.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string name);
    /// Name of the active scene.
    const std::string& SceneName() const { return sceneName_; }
    /// Loads `name` right now, outside a frame (start-up and tests).
    bool LoadSceneNow(const std::string& name);

    /// Counter bumped whenever objects, components or activity change.
    unsigned long long StructureVersion() const { return structureVersion_; }
    void TouchStructure() { ++structureVersion_; }

    /// Brings a built, detached subtree into the world: Awake and OnEnable of
    /// its active components, in scene order. Used by the scene builder.
    void EnterWorld(GameObject& object);
    /// Detached object owned by nobody yet (builders attach it later).
    std::shared_ptr<GameObject> NewDetached(std::string name);
    /// Attaches a detached object under `parent` (or as a root) without waking it.
    void AttachDetached(std::shared_ptr<GameObject> object, GameObject* parent);

private:
    friend class GameObject;
    friend class Component;
    void RunStarts();
    void RunPhase(void (Component::*hook)());
    const std::vector<Component*>& Snapshot();
    void EndOfFrame();
    void SwapScene(const std::string& name);
    void AdvanceAsyncLoad();
    void Awaken(Component& component);
    void SweepObjects(std::vector<std::shared_ptr<GameObject>>& list);
    void MarkDestroyed(GameObject& object);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    unsigned long long startsCheckedVersion_ = ~0ull;  ///< structure version at which pendingStart_ held none ready
    std::vector<Component*> snapshot_;
    unsigned long long snapshotVersion_ = ~0ull;
    unsigned long long structureVersion_ = 0;
    bool hasGarbage_ = false;
    RoutineScheduler routines_;
    double time_ = 0.0;
    float delta_ = 0.0f;
    long long frame_ = 0;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    int asyncStep_ = 0;
};

}  // namespace kagi
