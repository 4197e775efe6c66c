/*
 * Keeps the tree of scene objects and runs it frame by frame, from waking and starting components
 * to freeing them and swapping scenes. Destruction has two stages: flags are set and hooks run at
 * once, but the tree lets go of the objects only at the end of the frame or in a scene swap, so
 * raw pointers gathered for a phase stay usable during it. Changes to the tree raise a structure
 * version, which tells the cached component list and the start pass when their last result is
 * stale. Flags on each component record how far it has come, so that its hooks run in order.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace kagi {
namespace {

// Runs one component hook; an exception is logged and goes no further, so a
// faulty component never takes the frame down.
template <class Fn>
void Guarded(Component& component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(component.gameObject().Path() + ":" + component.TypeName() + "." + hook + ": " + e.what());
    } catch (...) {
        Log::Error(component.gameObject().Path() + ":" + component.TypeName() + "." + hook + ": unknown exception");
    }
}

// Depth first, an object's own components before those of its children. An inactive object cuts
// off its whole subtree, but the ancestors of the starting object are not looked at, so EnterWorld
// checks them itself. Disabled components are gathered too: EnterWorld wakes them, while RunPhase
// skips them.
void CollectComponents(const GameObject& object, std::vector<Component*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (const auto& c : object.ComponentSlots()) out.push_back(c.get());
    for (GameObject* child : object.Children()) CollectComponents(*child, out);
}

}  // namespace

World::World() = default;

World::~World() {
    // Routines go first, so the existing ones are gone before OnDisable and OnDestroy run over the
    // still standing tree.
    routines_.Clear();
    for (auto& root : roots_) MarkDestroyed(*root);
    roots_.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // A child made under a detached parent stays outside the world as well, until EnterWorld marks
    // the subtree.
    ref.inWorld_ = parent == nullptr || parent->inWorld_;
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    TouchStructure();
    return ref;
}

std::shared_ptr<GameObject> World::NewDetached(std::string name) {
    return std::make_shared<GameObject>(*this, std::move(name));
}

// Does not set inWorld_, so a later EnterWorld still finds the object unmarked and does its work.
void World::AttachDetached(std::shared_ptr<GameObject> object, GameObject* parent) {
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    TouchStructure();
}

void World::EnterWorld(GameObject& object) {
    if (object.inWorld_) return;
    // Mark the whole subtree as in the world first, so hooks see a consistent tree.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->inWorld_ = true;
        for (GameObject* child : o->Children()) stack.push_back(child);
    }
    if (!object.ActiveInHierarchy()) return;
    std::vector<Component*> order;
    CollectComponents(object, order);
    for (Component* c : order) {
        // Read afresh for each component, since an earlier Awake in this loop may have destroyed,
        // woken or deactivated a later one.
        if (!c->destroyed_ && !c->awoken_ && c->owner_->ActiveInHierarchy()) Awaken(*c);
    }
}

void World::Awaken(Component& component) {
    component.awoken_ = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    if (component.destroyed_) return;
    pendingStart_.push_back(component.weak_from_this());
    // Waking need not change the structure version, so the mark is reset to make the next
    // RunStarts look at the list.
    startsCheckedVersion_ = ~0ull;
    // enabledCalled_ pairs the two hooks: destruction runs OnDisable only where OnEnable was
    // called. A disabled component is therefore awake and waiting for Start, but has had no
    // OnEnable.
    if (component.enabled_ && component.owner_->ActiveInHierarchy() && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

// Runs the closing hooks of a subtree, parents before children, and frees nothing. OnDisable still
// sees the component as live, while OnDestroy sees it flagged as destroyed. A component that never
// awoke gets no OnDestroy.
void World::MarkDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        c->destroyed_ = true;
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    object.destroyed_ = true;
    TouchStructure();  // the subtree's cached activity is stale from here on
    // A copy of the owning pointers, because a hook may change children_ during the loop.
    auto kids = object.children_;
    for (auto& child : kids) MarkDestroyed(*child);
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(*object);
    hasGarbage_ = true;
    TouchStructure();
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        Guarded(*component, "OnDisable", [&] { component->OnDisable(); });
    }
    component->destroyed_ = true;
    if (component->awoken_) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
    hasGarbage_ = true;
    TouchStructure();
}

// Returns a fresh list, so callers such as SwapScene can destroy roots while walking it.
std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) {
        if (!r->destroyed_) out.push_back(r.get());
    }
    return out;
}

namespace {
GameObject* FindIn(GameObject* object, std::string_view name, Inactive inactive) {
    // With Exclude, an inactive object hides its active descendants as well.
    if (inactive == Inactive::Exclude && !object->ActiveSelf()) return nullptr;
    if (object->name == name) return object;
    for (GameObject* child : object->Children()) {
        if (GameObject* found = FindIn(child, name, inactive)) return found;
    }
    return nullptr;
}
void CollectTagged(GameObject* object, std::string_view tag, std::vector<GameObject*>& out) {
    if (!object->ActiveSelf()) return;
    if (object->tag == tag) out.push_back(object);
    for (GameObject* child : object->Children()) CollectTagged(child, tag, out);
}
}  // namespace

GameObject* World::FindObject(std::string_view name, Inactive inactive) const {
    for (GameObject* root : Roots()) {
        if (GameObject* found = FindIn(root, name, inactive)) return found;
    }
    return nullptr;
}

// "Canvas/Panel" splits into the root name "Canvas" and the rest "Panel". Several roots may share
// a name: if the rest is not found under one, the next is tried.
GameObject* World::FindPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : Roots()) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : Roots()) CollectTagged(root, tag, out);
    return out;
}

// --- frame ---------------------------------------------------------------

void World::Frame(float deltaSeconds) {
    ++frame_;
    // A stall of 2 seconds advances game time by only a third of a second, and a negative delta
    // counts as 0.
    delta_ = std::clamp(deltaSeconds, 0.0f, MAX_DELTA);
    time_ += delta_;
    // The clock is set before input: whatever starts a routine in this frame
    // (a pointer handler, a Start, an Update) starts it in this frame.
    routines_.BeginFrame(frame_, time_);
    if (onInput) onInput();
    RunStarts();
    RunPhase(&Component::Update);
    routines_.Step();
    RunPhase(&Component::LateUpdate);
    EndOfFrame();
    if (onDraw) onDraw();
}

void World::RunStarts() {
    // What waits (disabled, or under an inactive object) can only become
    // ready through a change of the tree: no change since the last pass, no
    // pass. A Start that changes the tree, or wakes a component, undoes the mark.
    if (pendingStart_.empty() || startsCheckedVersion_ == structureVersion_) return;
    // Noted before the Starts run, so a Start that changes the tree leaves the versions unequal
    // and the next frame makes another pass.
    startsCheckedVersion_ = structureVersion_;
    // Components waking during a Start are started next frame.
    std::vector<std::weak_ptr<Component>> pending;
    pending.swap(pendingStart_);
    for (auto& weak : pending) {
        auto c = weak.lock();
        if (!c || c->destroyed_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            pendingStart_.push_back(weak);
            continue;
        }
        // Set before the hook, so a Start that throws is logged once and not tried again.
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
}

const std::vector<Component*>& World::Snapshot() {
    if (snapshotVersion_ == structureVersion_) return snapshot_;
    snapshot_.clear();
    for (const auto& root : roots_) CollectComponents(*root, snapshot_);
    snapshotVersion_ = structureVersion_;
    return snapshot_;
}

void World::RunPhase(void (Component::*hook)()) {
    // Copy: hooks may change the tree, which rebuilds the cached snapshot.
    // Raw pointers stay valid: nothing is freed before the end of the frame.
    const std::vector<Component*> order = Snapshot();
    const char* name = hook == &Component::Update ? "Update" : "LateUpdate";
    // The conditions are tested at the moment of each call, so an earlier hook can still stop a
    // later one. A component woken during Update has not started yet and gets no LateUpdate in
    // this frame.
    for (Component* c : order) {
        if (c->destroyed_ || !c->enabled_ || !c->started_) continue;
        if (!c->owner_->ActiveInHierarchy()) continue;
        Guarded(*c, name, [&] { (c->*hook)(); });
    }
}

// Dropping a destroyed object releases its subtree with it, so only the survivors are searched for
// destroyed components and children.
void World::SweepObjects(std::vector<std::shared_ptr<GameObject>>& list) {
    std::erase_if(list, [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; });
    for (auto& o : list) {
        std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->destroyed_.load(); });
        SweepObjects(o->children_);
    }
}

void World::EndOfFrame() {
    routines_.Sweep();
    if (hasGarbage_) {
        hasGarbage_ = false;
        SweepObjects(roots_);
        // The cached snapshot may hold pointers to what was just freed; the new version forces a
        // rebuild before its next use.
        TouchStructure();
    }
    if (!pendingScene_.empty()) {
        // The request is taken out before the swap, so a LoadScene called by a hook of the new
        // scene is kept for the next frame's end.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        SwapScene(name);
    }
    AdvanceAsyncLoad();
}

// --- scenes ----------------------------------------------------------------

void World::LoadScene(std::string name) { pendingScene_ = std::move(name); }

// Replaces a background load still under way; the handle returned for that one then stops
// advancing.
std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string name) {
    asyncLoad_ = std::make_shared<AsyncSceneLoad>();
    asyncLoad_->sceneName = std::move(name);
    asyncStep_ = 0;
    return asyncLoad_;
}

void World::AdvanceAsyncLoad() {
    if (!asyncLoad_) return;
    AsyncSceneLoad& load = *asyncLoad_;
    if (load.progress < 0.9f) {
        const float fraction = sceneLoader ? sceneLoader->Prepare(*this, load.sceneName, asyncStep_++) : 1.0f;
        // A fraction of 0.5 shows as progress 0.45, and 1 gives exactly 0.9, which ends
        // preparation. Because of the return, activation comes at the end of the next frame at the
        // earliest.
        load.progress = std::min(0.9f, 0.9f * std::clamp(fraction, 0.0f, 1.0f));
        return;
    }
    if (!load.allowSceneActivation) {
        if (sceneLoader) sceneLoader->Waiting(*this, load.sceneName);
        return;
    }
    // Moved out before the swap, so that a background load started by the new scene's hooks is not
    // lost.
    auto finished = std::move(asyncLoad_);
    SwapScene(finished->sceneName);
    finished->progress = 1.0f;
    finished->isDone = true;
}

void World::SwapScene(const std::string& name) {
    for (GameObject* root : Roots()) {
        if (!root->persistent_) Destroy(root);
    }
    // The old scene is freed before Build runs, so its objects and the new ones do not share the
    // tree; persistent roots stay.
    routines_.Sweep();
    SweepObjects(roots_);
    hasGarbage_ = false;
    TouchStructure();
    // Set before Build, so hooks of the new scene already read its name.
    sceneName_ = name;
    if (!sceneLoader || !sceneLoader->Build(*this, name)) {
        Log::Error("Scene \"" + name + "\" could not be loaded");
    }
    if (onSceneLoaded) onSceneLoaded(name);
}

bool World::LoadSceneNow(const std::string& name) {
    SwapScene(name);
    return true;
}

}  // namespace kagi
