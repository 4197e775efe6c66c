#pragma once
// The type registry: each component type declares, once, the fields scene
// data may set (under their public names) and the methods scene data may bind
// to controls. The scene loader, template cloning and the scripted driver all
// go through it.
//
//   void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
//       t.Field("Volume", &SoundManager::Volume)
//        .Method("OnClickStart", &SoundManager::OnClickStart);
//   }
//   Registry::Get().Add<SoundManager>("SoundManager");   // calls Describe
//
// Index: MethodArg, MethodInfo, NumberRange, FieldInfo, TypeInfo, TypeBuilder, Registry,
//        MethodCall (a binding from scene data to a registered method).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/RecordCodec.h"

namespace kagi {

/// Argument passed to a bound method: none, or the control's value.
using MethodArg = std::variant<std::monostate, bool, float, int, std::string>;

enum class ArgKind { None, Bool, Float, Int, String };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

/// Inclusive bounds of a number field.
struct NumberRange {
    double min = 0.0;
    double max = 0.0;

    bool Holds(double value) const { return value >= min && value <= max; }
    /// "must be from <min> to <max>".
    std::string Describe() const;
};

struct FieldInfo {
    std::string name;
    std::function<FieldValue(Component&)> get;
    /// Null for read-only properties.
    std::function<bool(Component&, const nlohmann::json&, BindContext&)> set;
    /// For asset fields: loads (and caches) the assets a JSON value names.
    std::function<void(const nlohmann::json&)> preload;
};

/// Preloading of asset fields (and lists of them); no-op for other kinds.
template <class F>
struct AssetPreload {
    static std::function<void(const nlohmann::json&)> Make() { return nullptr; }
};
template <class A>
struct AssetPreload<Asset<A>> {
    static std::function<void(const nlohmann::json&)> Make() {
        return [](const nlohmann::json& j) {
            if (j.is_string()) A::Load(j.get<std::string>());
        };
    }
};
template <class A>
struct AssetPreload<std::vector<Asset<A>>> {
    static std::function<void(const nlohmann::json&)> Make() {
        return [](const nlohmann::json& j) {
            if (!j.is_array()) return;
            for (const auto& item : j) {
                if (item.is_string()) A::Load(item.get<std::string>());
            }
        };
    }
};

struct TypeInfo {
    std::string name;
    /// The source folder whose code registered the type: "stage" for a call
    /// in src/stage/StageTypes.cpp, "engine/ui" for one in src/engine/ui/;
    /// "" for a registration outside src/ (a test's own types).
    std::string folder;
    std::size_t order = 0;  ///< registrations before this one
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const TypeInfo* base = nullptr;

    /// Field by name, own first, then the base's.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Method by name, own first, then the base's.
    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// True when this type is `other` or derives from it (as registered).
    bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Inherits the fields and methods registered for Base. Base must be
    /// registered first; when it is not, logs an error and the type has no base.
    template <class Base>
    TypeBuilder& Inherits();

    /// A field scene data may set and the driver may read.
    template <Codable F>
    TypeBuilder& Field(std::string name, F T::*member) {
        info_.fields.push_back({std::move(name),
                                [member](Component& c) { return FieldCodec<F>::Write(static_cast<T&>(c).*member); },
                                [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
                                    return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
                                },
                                AssetPreload<F>::Make()});
        return *this;
    }

    /// A number field whose scene values must lie within `range` (inclusive);
    /// a value outside it is refused with an error and the field keeps its value.
    template <Codable F>
    requires std::is_arithmetic_v<F> TypeBuilder& Field(std::string name, F T::*member, NumberRange range) {
        info_.fields.push_back({std::move(name),
                                [member](Component& c) { return FieldCodec<F>::Write(static_cast<T&>(c).*member); },
                                [member, range](Component& c, const nlohmann::json& j, BindContext& ctx) {
                                    F value{};
                                    if (!FieldCodec<F>::Read(j, value, ctx)) return false;
                                    if (!range.Holds(static_cast<double>(value))) {
                                        ctx.Error(range.Describe() + ", not " + JsonText::Short(j));
                                        return false;
                                    }
                                    static_cast<T&>(c).*member = value;
                                    return true;
                                },
                                nullptr});
        return *this;
    }

    /// A read-only value the driver may read, computed by `getter`.
    template <class Getter>
    TypeBuilder& Property(std::string name, Getter getter) {
        using R = std::decay_t<decltype(getter(std::declval<T&>()))>;
        info_.fields.push_back({std::move(name),
                                [getter](Component& c) { return FieldCodec<R>::Write(getter(static_cast<T&>(c))); },
                                nullptr, nullptr});
        return *this;
    }

    /// A component reference the driver may step through, computed by `getter`
    /// (returns a pointer to a component or null).
    template <class Getter>
    TypeBuilder& Reference(std::string name, Getter getter) {
        info_.fields.push_back({std::move(name),
                                [getter](Component& c) {
                                    FieldValue v = WriteComponentRef(getter(static_cast<T&>(c)));
                                    return v;
                                },
                                nullptr, nullptr});
        return *this;
    }

    /// A method scene data may bind to a control.
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info_.methods.push_back({std::move(name), ArgKind::None,
                                 [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)(bool)) {
        info_.methods.push_back({std::move(name), ArgKind::Bool, [method](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*method)(ArgAs<bool>(a));
                                 }});
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)(float)) {
        info_.methods.push_back({std::move(name), ArgKind::Float, [method](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*method)(ArgAs<float>(a));
                                 }});
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)(int)) {
        info_.methods.push_back({std::move(name), ArgKind::Int, [method](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*method)(ArgAs<int>(a));
                                 }});
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)(std::string)) {
        info_.methods.push_back({std::move(name), ArgKind::String, [method](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*method)(ArgAs<std::string>(a));
                                 }});
        return *this;
    }

private:
    template <class V>
    static V ArgAs(const MethodArg& a) {
        if (const V* v = std::get_if<V>(&a)) return *v;
        if constexpr (std::is_arithmetic_v<V>) {
            if (const bool* b = std::get_if<bool>(&a)) return static_cast<V>(*b);
            if (const float* f = std::get_if<float>(&a)) return static_cast<V>(*f);
            if (const int* i = std::get_if<int>(&a)) return static_cast<V>(*i);
        }
        return V{};
    }
    TypeInfo& info_;
};

class Registry {
public:
    /// The process-wide registry.
    static Registry& Get();

    /// Registers T under `name`, calling `T::Describe(TypeBuilder<T>&)` when T has one,
    /// and notes the folder of the calling source file (TypeInfo::folder;
    /// `callerFile` is left to its default, the caller's file, as
    /// std::source_location would give it where the library has one).
    /// Registering the same name twice keeps the first registration.
    template <class T>
    const TypeInfo& Add(std::string name, const char* callerFile = __builtin_FILE()) {
        if (const TypeInfo* existing = Find(name)) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->folder = FolderOf(callerFile);
        info->order = types_.size();
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T>) {
            info->create = [] { return std::make_shared<T>(); };
        }
        TypeInfo& ref = *info;
        byName_.insert_or_assign(name, ref.type);
        types_.emplace(ref.type, std::move(info));
        if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
            TypeBuilder<T> builder(ref);
            T::Describe(builder);
        }
        return ref;
    }

    /// Type by registered name, or null.
    const TypeInfo* Find(std::string_view name) const;
    /// Type by C++ type, or null.
    const TypeInfo* Find(std::type_index type) const;
    /// Creates a component of the named type; null when unknown or not creatable.
    std::shared_ptr<Component> Create(std::string_view name) const;
    /// Every registered type, in no particular order.
    std::vector<const TypeInfo*> All() const;
    /// The types registered by code in `folder` (as TypeInfo::folder), in the
    /// order they were registered.
    std::vector<const TypeInfo*> InFolder(std::string_view folder) const;
    /// The folder below src/ that holds `file` ("stage" for
    /// ".../src/stage/StageTypes.cpp"); "" when the path has no src/ folder.
    static std::string FolderOf(std::string_view file);
    /// The registered base `base` of the type named `derived`; logs an error
    /// naming both when the base is not registered yet, and returns null.
    const TypeInfo* FindBase(std::type_index base, std::string_view derived) const;

private:
    std::map<std::type_index, std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, std::type_index, std::less<>> byName_;
};

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::Inherits() {
    info_.base = Registry::Get().FindBase(typeid(Base), info_.name);
    return *this;
}

/// A binding from scene data to a registered method of a component:
/// {"target": "Path/To/Object", "type": "TitleScene", "method": "OnClickStart", "arg": 2}
struct MethodCall {
    Handle<Component> target;
    const MethodInfo* method = nullptr;
    MethodArg fixedArg;  ///< used when the scene data gives "arg"
    bool hasFixedArg = false;
    std::string methodName;  ///< as written in the scene data

    /// Runs the method (with the fixed argument if any, else `value`); false when the target is gone.
    bool Invoke(const MethodArg& value = {}) const;
};

/// Runs every binding of a list in order.
void InvokeAll(const std::vector<MethodCall>& calls, const MethodArg& value = {});

template <>
struct FieldCodec<MethodCall> {
    static bool Read(const nlohmann::json& j, MethodCall& out, BindContext& ctx);
    static FieldValue Write(const MethodCall& v);
};

}  // namespace kagi
