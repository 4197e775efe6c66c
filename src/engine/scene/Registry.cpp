/*
 * Looks up registered component types by name or C++ type, and turns scene JSON into field values,
 * object and component references and method bindings. A name leads through one map to a type
 * index and through a second to the TypeInfo, whose base pointers form the chain that field,
 * method and IsA searches climb. Reading a reference or binding happens in two stages: the JSON is
 * checked at once, while path lookup is put off through BindContext::Defer. Bindings resolved that
 * way hold a component handle and a MethodInfo pointer, which Invoke needs before it can call
 * anything.
 */
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// The C++ name of a type, demangled where the compiler allows.
std::string ReadableName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, or null on failure, so it is copied into a string
    // and released with free; free accepts null.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

namespace {
// Whole bounds print without a decimal point.
std::string BoundText(double bound) {
    // The 1e15 limit keeps the cast within long long and sends infinities to the other branch. A
    // bound of 10.0 prints as "10", while 0.5 goes through JsonText::Short.
    if (bound == std::trunc(bound) && std::fabs(bound) < 1e15) return std::to_string(static_cast<long long>(bound));
    return JsonText::Short(bound);
}
}  // namespace

std::string NumberRange::Describe() const { return "must be from " + BoundText(min) + " to " + BoundText(max); }

// --- TypeInfo --------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // Climbing from the type itself upwards lets a derived field hide a base field of the same
    // name. The returned pointer refers into the fields vector, so adding a field to that type
    // later may invalidate it.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // Identity is the address of the TypeInfo, so this works on the objects the registry owns,
        // not on copies of them.
        if (t == &other) return true;
    }
    return false;
}

// --- Registry --------------------------------------------------------------

Registry& Registry::Get() {
    // Built on the first call, so registrations made during static initialisation in other source
    // files can already use it.
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : Find(it->second);
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::FindBase(std::type_index base, std::string_view derived) const {
    // TypeBuilder::Inherits stores this result as the base; a null simply ends the chain at the
    // derived type.
    if (const TypeInfo* info = Find(base)) return info;
    Log::Error("Registry: " + std::string(derived) + " inherits " + ReadableName(base) +
               ", which is not registered yet; register the base first");
    return nullptr;
}

std::shared_ptr<Component> Registry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    // Add leaves create empty for types that have no default constructor.
    if (!info || !info->create) return nullptr;
    return info->create();
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [type, info] : types_) out.push_back(info.get());
    return out;
}

std::vector<const TypeInfo*> Registry::InFolder(std::string_view folder) const {
    std::vector<const TypeInfo*> out;
    for (const auto& [type, info] : types_) {
        if (info->folder == folder) out.push_back(info.get());
    }
    // The map is sorted by type_index, which says nothing about registration order, so the
    // recorded order has to be restored here.
    std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->order < b->order; });
    return out;
}

std::string Registry::FolderOf(std::string_view file) {
    const std::size_t src = file.rfind("src/");
    // The last "src/" must start the path or follow a slash, so "mysrc/a.cpp" gives "". For
    // "/x/src/stage/StageTypes.cpp", the part below is "stage/StageTypes.cpp" and the result
    // "stage"; a file directly in src/ also gives "".
    if (src == std::string_view::npos || (src > 0 && file[src - 1] != '/')) return "";
    const std::string_view below = file.substr(src + 4);
    const std::size_t name = below.rfind('/');
    return name == std::string_view::npos ? "" : std::string(below.substr(0, name));
}

// --- codecs ------------------------------------------------------------------

bool ReadFloats(const nlohmann::json& j, float* out, int count, BindContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        ctx.Error("expected a list of " + std::to_string(count) + " numbers");
        return false;
    }
    // Room for four values, so callers must not pass a larger count.
    float values[4];
    for (int i = 0; i < count; ++i) {
        if (!ReadNumber(j[i], values[i], ctx)) return false;
    }
    // Copied only once all the numbers have been read, so a bad element leaves the caller's values
    // untouched.
    for (int i = 0; i < count; ++i) out[i] = values[i];
    return true;
}

namespace {
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // All digits are checked before the first channel is written, so a malformed string leaves the
    // colour as it was. The unsigned char cast is needed because isxdigit is undefined for
    // negative values.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // Offsets skip the '#': "#FF8000" gives r = 255/255 = 1, g = 128/255, about 0.5, b = 0, and
    // alpha 1 because there are no eighth and ninth characters.
    out.r = channel(1);
    out.g = channel(3);
    out.b = channel(5);
    out.a = text.size() == 9 ? channel(7) : 1.0f;
    return true;
}
}  // namespace

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, BindContext& ctx) {
    if (j.is_string()) {
        if (ParseHexColor(j.get<std::string>(), out)) return true;
        ctx.Error("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    if (j.is_array() && j.size() == 3) {
        float rgb[3];
        if (!ReadFloats(j, rgb, 3, ctx)) return false;
        out = {rgb[0], rgb[1], rgb[2], 1.0f};
        return true;
    }
    // Writes four floats starting at r, which relies on r, g, b and a lying next to each other in
    // that order. Other JSON kinds also end up here and get the list error.
    return ReadFloats(j, &out.r, 4, ctx);
}

bool FieldCodec<ObjectHandle>::Read(const nlohmann::json& j, ObjectHandle& out, BindContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected an object path, not " + JsonText::Short(j));
        return false;
    }
    BindContext* context = &ctx;
    std::string path = j.get<std::string>();
    std::string objectPath = ctx.objectPath;
    std::string field = ctx.field;
    // The field and the context are captured by address, so both must stay in place until the
    // deferred step runs. The path and error location are copied, for use after this call has
    // returned. A missing object is therefore reported later, although Read has already returned
    // true.
    ctx.Defer([&out, context, path, objectPath, field] {
        GameObject* found = context->ResolvePath(path);
        if (!found) {
            BindContext::ReportingAt report(*context, objectPath, field);
            context->Error("no object at \"" + JsonText::Cut(path) + "\"");
        }
        out = ObjectHandle(found);
    });
    return true;
}

FieldValue FieldCodec<ObjectHandle>::Write(const ObjectHandle& v) {
    FieldValue value;
    value.isReference = true;
    value.object = v.Get();
    value.json = value.object ? nlohmann::json(value.object->Path()) : nlohmann::json(nullptr);
    return value;
}

Component* ResolveComponentRef(const std::string& text, const std::type_info& wanted, bool (*matches)(Component*),
                               BindContext& ctx) {
    (void)wanted;
    std::string path = text;
    std::string typeName;
    // Splitting at the last colon keeps earlier ones in the path: "Menu/Start:TitleScene" becomes
    // "Menu/Start" and "TitleScene". Without a colon, no type name restricts the search.
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        path = text.substr(0, colon);
        typeName = text.substr(colon + 1);
    }
    GameObject* object = ctx.ResolvePath(path);
    if (!object) {
        ctx.Error("no object at \"" + JsonText::Cut(path) + "\"");
        return nullptr;
    }
    const TypeInfo* named = typeName.empty() ? nullptr : Registry::Get().Find(typeName);
    if (!typeName.empty() && !named) {
        ctx.Error("unknown component type \"" + JsonText::Cut(typeName) + "\"");
        return nullptr;
    }
    for (const auto& c : object->ComponentSlots()) {
        if (c->IsDestroyed() || !matches(c.get())) continue;
        // A named type also accepts components derived from it; the first match in slot order
        // wins.
        if (named && !(c->Type() && c->Type()->IsA(*named))) continue;
        return c.get();
    }
    ctx.Error("no matching component on \"" + JsonText::Cut(path) + "\"" +
              (typeName.empty() ? "" : " of type " + JsonText::Cut(typeName)));
    return nullptr;
}

FieldValue WriteComponentRef(Component* component) {
    FieldValue value;
    value.isReference = true;
    // A destroyed component is written like a null one, still marked as a reference but without
    // object or path.
    value.component = component && !component->IsDestroyed() ? component : nullptr;
    if (value.component) {
        value.object = &value.component->gameObject();
        value.json = value.object->Path() + ":" + value.component->TypeName();
    }
    return value;
}

// --- MethodCall ----------------------------------------------------------------

bool MethodCall::Invoke(const MethodArg& value) const {
    Component* target_ = target.Get();
    if (!target_ || !method) return false;
    method->invoke(*target_, hasFixedArg ? fixedArg : value);
    return true;
}

void InvokeAll(const std::vector<MethodCall>& calls, const MethodArg& value) {
    // Copy: a call may change the list (a scene change rebuilding controls).
    const std::vector<MethodCall> snapshot = calls;
    for (const MethodCall& call : snapshot) call.Invoke(value);
}

bool FieldCodec<MethodCall>::Read(const nlohmann::json& j, MethodCall& out, BindContext& ctx) {
    // The key checks come first because indexing a const JSON object with a missing key is
    // undefined.
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["target"].is_string() ||
        !j["method"].is_string()) {
        ctx.Error("expected {\"target\": path, \"method\": name}");
        return false;
    }
    std::string target = j["target"].get<std::string>();
    // Builds the "path:type" form that ResolveComponentRef splits again.
    if (j.contains("type") && j["type"].is_string()) target += ":" + j["type"].get<std::string>();
    out.methodName = j["method"].get<std::string>();
    if (j.contains("arg")) {
        const auto& arg = j["arg"];
        out.hasFixedArg = true;
        int whole = 0;
        float real = 0.0f;
        if (arg.is_boolean()) {
            out.fixedArg = arg.get<bool>();
        } else if (arg.is_number_integer()) {
            // Integers are tested before general numbers, since is_number is true for both: 2 is
            // kept as an int, 2.5 as a float.
            if (!ReadNumber(arg, whole, ctx)) return false;
            out.fixedArg = whole;
        } else if (arg.is_number()) {
            if (!ReadNumber(arg, real, ctx)) return false;
            out.fixedArg = real;
        } else if (arg.is_string()) {
            out.fixedArg = arg.get<std::string>();
        } else {
            ctx.Error("arg must be true, false, a number or a string, not " + JsonText::Short(arg));
            return false;
        }
    }
    BindContext* context = &ctx;
    std::string objectPath = ctx.objectPath;
    std::string field = ctx.field;
    ctx.Defer([&out, context, target, objectPath, field] {
        BindContext::ReportingAt report(*context, objectPath, field);
        // Any component whose type registers the method will do.
        const std::string methodName = out.methodName;
        // ResolveComponentRef takes a plain function pointer, so the lambda cannot capture; the
        // method name reaches it through this static, which must be set just before the call.
        static thread_local std::string wantedMethod;
        wantedMethod = methodName;
        Component* c = ResolveComponentRef(
            target, typeid(Component),
            [](Component* c) { return c->Type() != nullptr && c->Type()->FindMethod(wantedMethod) != nullptr; },
            *context);
        // Target and method are set together, so a failed lookup clears both and Invoke returns
        // false.
        out.target.Reset(c);
        out.method = c ? c->Type()->FindMethod(methodName) : nullptr;
    });
    return true;
}

FieldValue FieldCodec<MethodCall>::Write(const MethodCall& v) {
    nlohmann::json j;
    Component* c = v.target.Get();
    // A target that is gone writes null, while the method name is still written as the scene data
    // gave it.
    j["target"] = c ? nlohmann::json(c->gameObject().Path()) : nlohmann::json(nullptr);
    j["method"] = v.methodName;
    return {j};
}

}  // namespace kagi
