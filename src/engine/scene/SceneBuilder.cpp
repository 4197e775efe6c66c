/*
 * Turns JSON scene and template data into trees of game objects, which are kept apart from the
 * world until the whole build has succeeded. Build makes one entry at a time: its template first,
 * then the entry's own header, components and overrides on top, with deferred work such as
 * references left in its BindContext. SceneBuild drives Build through an explicit stack of lists,
 * so it can pause between entries, while Instantiate recurses through one template in a single
 * call. Both attach the objects and run the deferred work before waking anything. A build shares
 * one Budget with its nested templates, and exceeding it gives up the whole build.
 */
#include "engine/scene/SceneBuilder.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {
// Named rather than anonymous: SceneBuild::State, declared in the header,
// holds a Budget and a Build.
namespace scene_build {

using nlohmann::json;

// Keys of an object entry that are not component or child data.
bool IsObjectKey(const std::string& key) {
    // A key read by Shallow, Header or ChildList must also be listed here, or Shallow logs it as
    // unknown even though its value is used.
    static const char* keys[] = {"name",  "tag",      "layer",      "active",   "position",   "rotation",
                                 "scale", "template", "components", "children", "persistent", "overrides"};
    for (const char* k : keys) {
        if (key == k) return true;
    }
    return false;
}

// Objects made so far by one build and the templates it clones; shared by
// the nested builds of templates so that fan-out counts in full.
struct Budget {
    // Counts object entries, not finished objects: an entry that names a one-object template adds
    // 2, one for itself and one for the template's root.
    std::size_t objects = 0;
    // Once set it stays set. Callers test it after nested calls because a null object alone only
    // means that one entry was skipped, while this flag means the whole build must unwind.
    bool exceeded = false;
};

// Builds the objects of one scene or template file. The context is shared by all the methods and
// says where an error is reported, so a method must set the object path and field before it reads
// a value, and must not rely on what an earlier call left there.
class Build {
public:
    // The world and the budget are held by reference and must outlive the build. Passing the same
    // budget to a nested build is what makes the object limit cover the whole tree.
    Build(World& world, std::string file, Budget& budget) : world_(world), budget_(budget) {
        ctx_.file = std::move(file);
        ctx_.world = &world;
    }

    BindContext& Context() { return ctx_; }
    bool Exceeded() const { return budget_.exceeded; }

    // Builds one object entry (and its subtree) detached from the world.
    std::shared_ptr<GameObject> Object(const json& data, const std::string& parentPath, int depth) {
        std::string path;
        auto object = Shallow(data, parentPath, depth, path);
        if (!object) return nullptr;
        if (const json* list = ChildList(data, path)) Children(*object, *list, path, depth);
        // The flag may have been raised deep inside a child. Returning null here drops the partly
        // built subtree instead of handing it on as if it were complete.
        if (budget_.exceeded) return nullptr;
        return object;
    }

    // Builds one object entry without its children (a template it names is
    // built whole); `path` receives the object's path.
    std::shared_ptr<GameObject> Shallow(const json& data, const std::string& parentPath, int depth, std::string& path) {
        if (budget_.exceeded) return nullptr;
        // Until the name is known, faults are reported at the parent's path.
        ctx_.objectPath = parentPath;
        ctx_.field.clear();
        // Roots have depth 0, so 65 levels are allowed. Entering a template also adds a level, so
        // a template that names itself ends here instead of recursing without end.
        if (depth > 64) {
            ctx_.Error("objects nested too deeply");
            return nullptr;
        }
        if (!data.is_object()) {
            ctx_.Error("an object entry must be a JSON object");
            return nullptr;
        }
        // The count goes up before the test: with a limit of 100000, entry 100000 is still built
        // and entry 100001 sets the flag and stops the build.
        if (++budget_.objects > SceneBuilder::MAX_OBJECTS) {
            budget_.exceeded = true;
            ctx_.Error("more than " + std::to_string(SceneBuilder::MAX_OBJECTS) +
                       " objects: the build stops (do templates clone each other too often?)");
            return nullptr;
        }
        // The object's own name, when it gives a usable one; errors about
        // its template are reported at it.
        std::string name;
        const bool named = ReadName(data, parentPath, name);
        ctx_.objectPath = JoinPath(parentPath, named ? name : std::string("Object"));
        std::shared_ptr<GameObject> object;
        if (data.contains("template")) object = FromTemplate(data["template"], depth);
        if (budget_.exceeded) return nullptr;
        if (!object) object = world_.NewDetached({});
        // The entry's own name wins, then the name of the template's root, then "Object". An entry
        // without a name under "Canvas" that clones a root called "Button" gets the path
        // "Canvas/Button".
        if (!named) name = object->name.empty() ? std::string("Object") : object->name;
        object->name = name;
        path = JoinPath(parentPath, name);
        ctx_.objectPath = path;
        for (const auto& [key, value] : data.items()) {
            if (IsObjectKey(key)) continue;
            ctx_.field = JsonText::Cut(key);
            ctx_.Error("unknown object key");
        }
        // Runs on top of the cloned template, so only the keys present in the entry replace the
        // template's values and the rest are kept.
        Header(*object, data);
        // The path is final only from here on, after the name has been settled. Registering
        // earlier would file the object under a path that references do not use.
        ctx_.AddBuilt(path, object.get());
        if (data.contains("components")) Components(*object, data["components"], path);
        // Comes after the components, so an override can find both those the template built and
        // those the entry has just added.
        if (data.contains("overrides")) Overrides(*object, data["overrides"], path);
        if (budget_.exceeded) return nullptr;
        return object;
    }

    // The "children" list of an object entry at `path`; null when it has
    // none, or when it is not a list (logged).
    const json* ChildList(const json& data, const std::string& path) {
        if (!data.contains("children")) return nullptr;
        const json& list = data["children"];
        if (list.is_array()) return &list;
        ctx_.objectPath = path;
        ctx_.field = "children";
        ctx_.Error("children must be a list");
        return nullptr;
    }

private:
    static std::string JoinPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // "name" must be a non-empty text without "/" (it is a step of object paths).
    bool ReadName(const json& data, const std::string& parentPath, std::string& name) {
        // A missing name is allowed and logs nothing; only a name that is present but unusable is
        // an error. Both return false and leave the caller to choose a fallback.
        if (!data.contains("name")) return false;
        const json& value = data["name"];
        if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
            value.get_ref<const std::string&>().find('/') == std::string::npos) {
            name = value.get<std::string>();
            return true;
        }
        // The bad name cannot serve as a path step, so the fault is reported at a placeholder:
        // "a/b" under "Canvas" is logged at "Canvas/Object".
        ctx_.objectPath = JoinPath(parentPath, "Object");
        ctx_.field = "name";
        ctx_.Error("expected a name (text without \"/\"), not " + JsonText::Short(value));
        ctx_.field.clear();
        return false;
    }

    // Applies the entry's plain properties. Each is read only when its key is present, which is
    // what lets a template's value show through.
    void Header(GameObject& object, const json& data) {
        ctx_.field.clear();
        if (data.contains("tag")) {
            ctx_.field = "tag";
            FieldCodec<std::string>::Read(data["tag"], object.tag, ctx_);
        }
        if (data.contains("layer")) {
            ctx_.field = "layer";
            int layer = 0;
            if (ReadNumber(data["layer"], layer, ctx_)) {
                // The number is read into a local first, so a layer such as 32 is logged and the
                // object keeps the layer it had.
                if (layer < 0 || layer > GameObject::MAX_LAYER) ctx_.Error("layer must be a whole number from 0 to 31");
                else object.layer = layer;
            }
        }
        if (data.contains("active")) {
            ctx_.field = "active";
            bool active = true;
            if (FieldCodec<bool>::Read(data["active"], active, ctx_)) object.SetActive(active);
        }
        ReadVec(data, "position", object.transform.localPosition);
        ReadVec(data, "rotation", object.transform.localEulerAngles);
        ReadVec(data, "scale", object.transform.localScale);
        if (data.contains("persistent")) {
            ctx_.field = "persistent";
            bool persistent = false;
            if (FieldCodec<bool>::Read(data["persistent"], persistent, ctx_) && persistent) {
                // Only noted here, because the object is still detached; the mark is applied after
                // its root has been attached to the world. A value of false adds nothing and does
                // not take back a mark noted by the template.
                markPersistent_.push_back(&object);
            }
        }
        ctx_.field.clear();
    }

    // Two numbers set x and y and keep z: with a template position of (0, 0, 5), the entry's [1,
    // 2] gives (1, 2, 5). Other shapes go to the Vec3 codec.
    void ReadVec(const json& data, const char* key, Vec3& out) {
        if (!data.contains(key)) return;
        ctx_.field = key;
        const json& v = data[key];
        if (v.is_array() && v.size() == 2) {
            Vec2 xy;
            if (FieldCodec<Vec2>::Read(v, xy, ctx_)) out = {xy.x, xy.y, out.z};
            return;
        }
        FieldCodec<Vec3>::Read(v, out, ctx_);
    }

    void Components(GameObject& object, const json& list, const std::string& path) {
        if (!list.is_array()) {
            ctx_.field = "components";
            ctx_.Error("components must be a list");
            return;
        }
        for (const json& entry : list) Component_(object, entry, path);
    }

    // Attaches one component and then fills it in. A faulty entry is logged and skipped, and the
    // object's other components still load.
    void Component_(GameObject& object, const json& entry, const std::string& path) {
        ctx_.objectPath = path;
        ctx_.field.clear();
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx_.Error("a component entry needs a \"type\"");
            return;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = Registry::Get().Find(typeName);
        // A registered type without a create function cannot be attached from data and is reported
        // like an unknown one.
        if (!type || !type->create) {
            ctx_.Error("unknown component type \"" + JsonText::Cut(typeName) + "\"");
            return;
        }
        Component& component = object.Attach(type->create(), type);
        if (entry.contains("enabled")) {
            ctx_.field = type->name + ".enabled";
            bool enabled = true;
            if (FieldCodec<bool>::Read(entry["enabled"], enabled, ctx_)) component.SetEnabled(enabled);
        }
        Fields(component, *type, entry, path);
    }

    // Serves both component entries and overrides. A fault in one field is logged and the loop
    // goes on, so the remaining fields are still set.
    void Fields(Component& component, const TypeInfo& type, const json& entry, const std::string& path) {
        for (const auto& [key, value] : entry.items()) {
            // These two keys belong to the component entry and are handled in Component_. Inside
            // an override they are passed over without an error.
            if (key == "type" || key == "enabled") continue;
            ctx_.objectPath = path;
            ctx_.field = type.name + "." + JsonText::Cut(key);
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                ctx_.Error("unknown field");
                continue;
            }
            if (!field->set) {
                ctx_.Error("field is read-only");
                continue;
            }
            field->set(component, value, ctx_);
        }
    }

    // "overrides": { "Type": { "field": value } } sets fields of components a template built.
    void Overrides(GameObject& object, const json& overrides, const std::string& path) {
        if (!overrides.is_object()) {
            ctx_.objectPath = path;
            ctx_.field = "overrides";
            ctx_.Error("expected {\"Type\": {\"field\": value}}, not " + JsonText::Short(overrides));
            return;
        }
        for (const auto& [typeName, fields] : overrides.items()) {
            const TypeInfo* type = Registry::Get().Find(typeName);
            Component* target = nullptr;
            for (const auto& c : object.ComponentSlots()) {
                // The first match in slot order is taken, and IsA lets a base type name select a
                // derived component. If an object has two components of one type, only the first
                // can be overridden. An unregistered type name matches nothing and ends in the
                // error below.
                if (type && c->Type() && c->Type()->IsA(*type)) {
                    target = c.get();
                    break;
                }
            }
            if (!target) {
                ctx_.objectPath = path;
                ctx_.field = "overrides." + JsonText::Cut(typeName);
                ctx_.Error("no component of that type to override");
                continue;
            }
            if (!fields.is_object()) {
                ctx_.objectPath = path;
                ctx_.field = "overrides." + JsonText::Cut(typeName);
                ctx_.Error("expected {\"field\": value}, not " + JsonText::Short(fields));
                continue;
            }
            // The fields are looked up in the component's actual type, so an override written
            // under a base type name may also set fields of the derived type.
            Fields(*target, *target->Type(), fields, path);
        }
    }

    // Builds each child with its whole subtree before adopting it. A child that fails is left out
    // and its siblings go on, unless the budget has run out.
    void Children(GameObject& object, const json& list, const std::string& path, int depth) {
        for (const json& childSpec : list) {
            auto child = Object(childSpec, path, depth + 1);
            if (budget_.exceeded) return;
            if (child) Adopt(object, std::move(child));
        }
    }

    std::shared_ptr<GameObject> FromTemplate(const json& value, int depth) {
        ctx_.field = "template";
        std::string templatePath;
        if (!FieldCodec<std::string>::Read(value, templatePath, ctx_)) return nullptr;
        const json* data = Resources::LoadJson(templatePath);
        if (!data) {
            ctx_.Error("missing template \"" + JsonText::Cut(templatePath) + "\"");
            return nullptr;
        }
        // A nested template is its own build: its paths are relative to its root.
        Build inner(world_, templatePath, budget_);
        auto object = inner.Object(TemplateObject(*data), "", depth + 1);
        if (!object) return nullptr;
        // The template's references resolve now, against its own root and before the caller
        // renames that root or applies overrides. The inner context ends with this call, so its
        // deferred work cannot wait for the outer build.
        inner.ctx_.root = object.get();
        inner.ctx_.RunDeferred();
        // The inner list is lost on return, so its marks move up to the outer build, which applies
        // them once the objects are attached.
        for (GameObject* p : inner.markPersistent_) markPersistent_.push_back(p);
        return object;
    }

public:
    // Accepts both template forms: the first entry of a non-empty "objects" list, or the data
    // itself. Later entries are ignored. The result refers into `data`, which must stay alive
    // while it is used.
    static const json& TemplateObject(const json& data) {
        if (data.contains("objects") && data["objects"].is_array() && !data["objects"].empty()) {
            return data["objects"][0];
        }
        return data;
    }

    static void Adopt(GameObject& parent, std::shared_ptr<GameObject> child);

    // Plain pointers that own nothing; the objects are kept alive by the tree being built, and
    // after attachment by the world.
    std::vector<GameObject*> markPersistent_;

private:
    World& world_;
    Budget& budget_;
    BindContext ctx_;
};

}  // namespace scene_build

using nlohmann::json;
using scene_build::Budget;
using scene_build::Build;

// Friend access for attaching detached children lives on World.
void Build::Adopt(GameObject& parent, std::shared_ptr<GameObject> child) {
    parent.GetWorld().AttachDetached(std::move(child), &parent);
}

namespace {

// Scene data is checked value by value, but a fault missed there (or memory
// running out) must not leave the loader: the build is given up instead.
template <class F>
auto Guarded(const std::string& file, F&& build) -> decltype(build()) {
    // A standard exception ends here and the caller receives the empty value of the build's return
    // type: false for the scene steps, null for a clone.
    try {
        return build();
    } catch (const std::exception& e) {
        Log::Error(file + ": building failed and was given up: " + JsonText::Cut(e.what()));
    }
    return {};
}

}  // namespace

// The objects still to build: one walk per "objects" or "children" list,
// depth first, so that objects are built and adopted in the order of a
// recursive build.
struct SceneBuild::Walk {
    // Borrowed from the loaded scene JSON, which must stay loaded and unchanged until the walk is
    // finished, possibly many frames later.
    const json* list = nullptr;
    std::size_t next = 0;
    GameObject* parent = nullptr;  ///< null for the scene's roots
    std::string path;
    int depth = 0;
};

// The order of the members matters. `file` is copied from the argument before `build` moves the
// argument away, and `budget` must exist before `build` takes a reference to it and outlive it.
struct SceneBuild::State {
    State(World& w, std::string file) : world(w), file(file), build(w, std::move(file), budget) {}
    World& world;
    std::string file;
    Budget budget;
    Build build;
    std::vector<Walk> walks;
    std::vector<std::shared_ptr<GameObject>> roots;
    bool failed = false;  ///< the build was given up (too many objects, or an exception)
};

namespace {
// Counts the entries written in the scene file, for progress display: a root with two children
// gives 3. Templates are not opened, so the objects made can be more than this.
int CountObjects(const json& list, int depth) {
    if (!list.is_array() || depth > 64) return 0;
    int count = 0;
    for (const json& entry : list) {
        ++count;
        if (entry.is_object() && entry.contains("children")) count += CountObjects(entry["children"], depth + 1);
    }
    return count;
}
}  // namespace

std::unique_ptr<SceneBuild> SceneBuild::Start(World& world, const std::string& name) {
    const std::string file = "Scenes/" + name;
    const json* data = Resources::LoadJson(file);
    if (!data) return nullptr;
    if (!data->is_object() || !data->contains("objects") || !(*data)["objects"].is_array()) {
        Log::Error(file + ".json: a scene needs an \"objects\" list");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<SceneBuild> build(new SceneBuild());
    build->state_ = std::make_unique<State>(world, file + ".json");
    build->state_->walks.push_back(Walk{&(*data)["objects"], 0, nullptr, "", 0});
    build->total_ = CountObjects((*data)["objects"], 0);
    return build;
}

// Constructor and destructor are defined here because State is incomplete in the header, and
// unique_ptr needs the full type to delete it.
SceneBuild::SceneBuild() = default;
SceneBuild::~SceneBuild() = default;

// For roots A (with child B) and C, Step(2) takes A and B and returns false, and Step(1) then
// takes C and returns true. True means nothing is left to do, which is also the case after a
// failure; Activate tells the two apart.
bool SceneBuild::Step(int objects) {
    State& s = *state_;
    const bool ok = Guarded(s.file, [&] {
        while (objects > 0 && !s.walks.empty() && !s.budget.exceeded) {
            Walk& walk = s.walks.back();
            if (walk.next >= walk.list->size()) {
                s.walks.pop_back();
                continue;
            }
            // The entry is marked as taken before it is built, so a faulty one is skipped together
            // with its children and still counts towards the progress and this step's quota.
            const json& entry = (*walk.list)[walk.next++];
            GameObject* parent = walk.parent;
            const int depth = walk.depth;
            const std::string parentPath = walk.path;
            --objects;
            ++built_;
            std::string path;
            auto object = s.build.Shallow(entry, parentPath, depth, path);
            if (!object) continue;
            GameObject* raw = object.get();
            if (parent) Build::Adopt(*parent, std::move(object));
            else s.roots.push_back(std::move(object));
            // push_back may move the walks: `walk` is not used past this point.
            if (const json* children = s.build.ChildList(entry, path)) {
                s.walks.push_back(Walk{children, 0, raw, path, depth + 1});
            }
        }
        // Walked-out lists go now, so the step that builds the last object says so.
        while (!s.walks.empty() && s.walks.back().next >= s.walks.back().list->size()) s.walks.pop_back();
        return true;
    });
    if (!ok || s.budget.exceeded) s.failed = true;
    // Dropping the walks makes later calls return true at once. `failed` is never reset, so a
    // build that was given up cannot resume.
    if (s.failed) s.walks.clear();
    return s.walks.empty();
}

bool SceneBuild::Activate() {
    // Finishes the remaining entries in this call. After enough earlier steps there is nothing
    // left, and activation only has to attach, resolve and wake.
    Step(std::numeric_limits<int>::max());
    State& s = *state_;
    if (s.failed) return false;
    return Guarded(s.file, [&] {
        // Roots join the world detached-but-owned so that scene paths resolve,
        // then references resolve, then everything wakes.
        std::vector<GameObject*> added;
        for (auto& root : s.roots) {
            added.push_back(root.get());
            s.world.AttachDetached(std::move(root), nullptr);
        }
        s.roots.clear();
        s.build.Context().RunDeferred();
        for (GameObject* p : s.build.markPersistent_) p->MarkPersistent();
        // Waking is a separate, last pass, so code that runs on waking finds all the roots
        // attached and the references resolved.
        for (GameObject* root : added) s.world.EnterWorld(*root);
        return true;
    });
}

bool SceneBuilder::BuildScene(World& world, const std::string& name) {
    auto build = SceneBuild::Start(world, name);
    return build && build->Activate();
}

GameObject* SceneBuilder::Instantiate(World& world, std::string_view path, GameObject* parent) {
    const json* data = Resources::LoadJson(path);
    if (!data) return nullptr;
    return Instantiate(world, *data, std::string(path) + ".json", parent);
}

GameObject* SceneBuilder::Instantiate(World& world, const json& data, std::string_view source, GameObject* parent) {
    const std::string file(source);
    return Guarded(file, [&]() -> GameObject* {
        Budget budget;
        Build build(world, file, budget);
        auto object = build.Object(Build::TemplateObject(data), "", 0);
        if (!object) return nullptr;
        GameObject* ref = object.get();
        build.Context().root = ref;
        // Unlike in a scene, this can run before the clone is attached, because a template's paths
        // start at its own root and not at the roots of the world.
        build.Context().RunDeferred();
        world.AttachDetached(std::move(object), parent);
        for (GameObject* p : build.markPersistent_) p->MarkPersistent();
        // Under a parent that is itself not in the world, the clone is attached but not woken
        // here.
        if (parent == nullptr || parent->InWorld()) world.EnterWorld(*ref);
        return ref;
    });
}

bool SceneBuilder::SetField(Component& component, std::string_view field, const json& value, std::string_view source) {
    const TypeInfo* type = component.Type();
    BindContext ctx;
    ctx.file = std::string(source);
    ctx.objectPath = component.gameObject().Path();
    ctx.field = std::string(field);
    ctx.world = &component.world();
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info || !info->set) {
        ctx.Error("unknown or read-only field");
        return false;
    }
    // Setting a field and resolving references report faults only through the log, so success is
    // judged by the lines added since this point. An error logged by other code in between also
    // makes the result false.
    const std::size_t before = Log::Count();
    info->set(component, value, ctx);
    // Nothing else is being built, so a reference set through this call resolves at once.
    ctx.RunDeferred();
    for (const LogLine& line : Log::LinesSince(before)) {
        if (line.level == LogLevel::Error) return false;
    }
    return true;
}

namespace {
// Gathers jobs from an entry and its children without building anything. Malformed parts are
// passed over silently here, since the build itself logs them.
void CollectJobs(const json& object, std::vector<std::function<void()>>& jobs, int depth, Inactive inactive) {
    if (!object.is_object() || depth > 64) return;
    if (inactive == Inactive::Exclude && object.contains("active") && object["active"].is_boolean() &&
        !object["active"].get<bool>()) {
        return;
    }
    if (object.contains("template") && object["template"].is_string()) {
        std::string path = object["template"].get<std::string>();
        // Loads only the template's JSON; the assets named inside the template do not get jobs of
        // their own.
        jobs.push_back([path] { Resources::LoadJson(path); });
    }
    if (object.contains("components") && object["components"].is_array()) {
        for (const json& c : object["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const TypeInfo* type = Registry::Get().Find(c["type"].get<std::string>());
            if (!type) continue;
            for (const auto& [key, value] : c.items()) {
                const FieldInfo* field = type->FindField(key);
                if (!field || !field->preload) continue;
                auto preload = field->preload;
                // The job holds its own copy of the value, so it can run frames later without
                // depending on the scene JSON that was passed in.
                json copy = value;
                jobs.push_back([preload, copy] { preload(copy); });
            }
        }
    }
    if (object.contains("children") && object["children"].is_array()) {
        for (const json& child : object["children"]) CollectJobs(child, jobs, depth + 1, inactive);
    }
}
}  // namespace

std::vector<std::function<void()>> SceneBuilder::PreloadJobs(const json& scene, Inactive inactive) {
    std::vector<std::function<void()>> jobs;
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return jobs;
    for (const json& object : scene["objects"]) CollectJobs(object, jobs, 0, inactive);
    return jobs;
}

}  // namespace kagi
