/*
 * Maps a field's C++ type at compile time to a pair of static functions: Read checks a JSON value
 * and stores it, Write turns the field back into a FieldValue. Codecs nest: a list calls its
 * element's codec and a record calls one per key, all sharing one BindContext that collects the
 * faults. A failed read leaves a number, bool or string as it was, but a list may be left partly
 * filled. Component references finish later: their Read only queues a closure on the context, so
 * the field must stay at its address until that closure has run.
 */
#pragma once
// How each kind of field reads from scene data (JSON) and reads back for the
// driver. A codec is a specialisation of FieldCodec<T> with
//   static bool Read(const nlohmann::json&, T&, BindContext&);  // false: wrong kind, logged
//   static FieldValue Write(const T&);
// Kinds: numbers, bool, text, named enums, flag sets, Vec2/Vec3/Rect, colours
// ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1), lists, object and
// component references (paths, resolved after all objects exist) and assets
// (resource paths).

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/Asset.h"
#include "engine/scene/BindContext.h"
#include "engine/scene/Enum.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace kagi {

// Declared but not defined, so a type without a specialisation has no Read or Write and fails
// Codable. Enable gives a specialisation room for an enable_if condition, as the arithmetic one
// uses.
template <class T, class Enable = void>
struct FieldCodec;

/// Reads a number that T holds exactly enough: whole and within T's range
/// for integer types, finite and within T's range for floating types. Logs
/// the fault (the value cut short) and leaves `out` unchanged otherwise.
template <class T>
bool ReadNumber(const nlohmann::json& j, T& out, BindContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, not " + JsonText::Short(j));
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        const double v = j.get<double>();
        // The range is tested in double before narrowing, because casting a double beyond T's
        // range is undefined. For float, 1e39 is refused, while 0.1 passes and loses some
        // precision in the cast.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.Error("number out of range: " + JsonText::Short(j));
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else {
        std::int64_t whole = 0;
        // Unsigned values are handled apart because those above 2^63 - 1 do not fit in `whole`.
        // With T = uint8_t, 200 is stored and 300 is refused.
        if (j.is_number_unsigned()) {
            const std::uint64_t v = j.get<std::uint64_t>();
            if (!std::in_range<T>(v)) {
                ctx.Error("number out of range: " + JsonText::Short(j));
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            whole = j.get<std::int64_t>();
        } else {
            const double v = j.get<double>();
            // A whole number may be written with a decimal point or an exponent: 3.0 reads as 3
            // and 1e3 as 1000, but 2.5 is refused.
            if (!std::isfinite(v) || v != std::trunc(v)) {
                ctx.Error("expected a whole number, not " + JsonText::Short(j));
                return false;
            }
            // 2^63 bounds the 64-bit range exactly in double.
            if (v < -9223372036854775808.0 || v >= 9223372036854775808.0) {
                ctx.Error("number out of range: " + JsonText::Short(j));
                return false;
            }
            whole = static_cast<std::int64_t>(v);
        }
        // The value fits in 64 bits by now, but perhaps not in T: -1 for an unsigned T stops here,
        // and so does -40000 for a signed 16-bit one.
        if (!std::in_range<T>(whole)) {
            ctx.Error("number out of range: " + JsonText::Short(j));
            return false;
        }
        out = static_cast<T>(whole);
        return true;
    }
}

// The trait counts bool as arithmetic, so it is excluded here; its own codec takes only true and
// false and refuses 0 and 1.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, BindContext& ctx) { return ReadNumber(j, out, ctx); }
    static FieldValue Write(const T& v) { return {nlohmann::json(v)}; }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, BindContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error("expected true or false, not " + JsonText::Short(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static FieldValue Write(const bool& v) { return {nlohmann::json(v)}; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, BindContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string, not " + JsonText::Short(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static FieldValue Write(const std::string& v) { return {nlohmann::json(v)}; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static bool Read(const nlohmann::json& j, E& out, BindContext& ctx) {
        // A number must be one of the named values.
        if (j.is_number_integer()) {
            const std::int64_t number = j.get<std::int64_t>();
            for (const auto& [name, value] : EnumTraits<E>::Names()) {
                if (static_cast<std::int64_t>(value) != number) continue;
                out = value;
                return true;
            }
        }
        if (j.is_string() && EnumFromName(j.get<std::string>(), out)) return true;
        ctx.Error("unknown value " + JsonText::Short(j));
        return false;
    }
    // Writes the name rather than the number, which is one of the two forms Read takes.
    static FieldValue Write(const E& v) { return {nlohmann::json(EnumName(v))}; }
};

template <NamedEnum E>
struct FieldCodec<Flags<E>> {
    static bool Read(const nlohmann::json& j, Flags<E>& out, BindContext& ctx) {
        if (j.is_number()) return ReadBits(j, out, ctx);
        // A lone string counts as a set of one flag, so a list is needed only for several.
        if (j.is_string()) return ReadName(j.get<std::string>(), out, ctx);
        if (!j.is_array()) {
            ctx.Error("expected a list of flag names, not " + JsonText::Short(j));
            return false;
        }
        // Flags gather in a local set, so a bad item halfway through the list leaves `out`
        // unchanged. An empty list gives an empty set, and a repeated name changes nothing.
        Flags<E> set;
        for (const auto& item : j) {
            Flags<E> one;
            if (!item.is_string()) {
                ctx.Error("expected a flag name, not " + JsonText::Short(item));
                return false;
            }
            if (!ReadName(item.get<std::string>(), one, ctx)) return false;
            set |= one;
        }
        out = set;
        return true;
    }
    static FieldValue Write(const Flags<E>& v) {
        nlohmann::json names = nlohmann::json::array();
        for (const auto& [name, flag] : EnumTraits<E>::Names()) {
            // A name that stands for no bits is skipped, so it never shows up among the names
            // written.
            if (Flags<E>(flag).Empty()) continue;
            if (v.Has(Flags<E>(flag))) names.push_back(std::string(name));
        }
        return {names};
    }

private:
    // A number sets only flags that have names.
    static bool ReadBits(const nlohmann::json& j, Flags<E>& out, BindContext& ctx) {
        using Bits = typename Flags<E>::Bits;
        Bits bits = 0;
        if (!ReadNumber(j, bits, ctx)) return false;
        Flags<E> known;
        // The union of the named flags is the mask for the number. If the names cover bits 1 and
        // 2, then 3 is accepted as both, while 4 leaves a bit outside the mask and is refused.
        for (const auto& [name, flag] : EnumTraits<E>::Names()) known |= Flags<E>(flag);
        if ((Flags<E>(bits) & ~known) != Flags<E>()) {
            ctx.Error("unknown flags in " + JsonText::Short(j));
            return false;
        }
        out = Flags<E>(bits);
        return true;
    }

    // Replaces `out` with this one flag instead of adding to it; for a list, Read merges the
    // results itself.
    static bool ReadName(const std::string& name, Flags<E>& out, BindContext& ctx) {
        E value{};
        if (!EnumFromName(name, value)) {
            ctx.Error("unknown flag " + JsonText::Short(name));
            return false;
        }
        out = Flags<E>(value);
        return true;
    }
};

bool ReadFloats(const nlohmann::json& j, float* out, int count, BindContext& ctx);

template <>
struct FieldCodec<Vec2> {
    // Passes the address of x and a count, which relies on y being the next float in memory. Vec3
    // and Rect below rely on the same layout with 3 and 4 floats, so the order of their members
    // must not change.
    static bool Read(const nlohmann::json& j, Vec2& out, BindContext& ctx) { return ReadFloats(j, &out.x, 2, ctx); }
    static FieldValue Write(const Vec2& v) { return {nlohmann::json{{"x", v.x}, {"y", v.y}}}; }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, BindContext& ctx) { return ReadFloats(j, &out.x, 3, ctx); }
    static FieldValue Write(const Vec3& v) { return {nlohmann::json{{"x", v.x}, {"y", v.y}, {"z", v.z}}}; }
};

template <>
struct FieldCodec<Rect> {
    static bool Read(const nlohmann::json& j, Rect& out, BindContext& ctx) { return ReadFloats(j, &out.x, 4, ctx); }
    static FieldValue Write(const Rect& v) { return {nlohmann::json{{"x", v.x}, {"y", v.y}, {"w", v.w}, {"h", v.h}}}; }
};

template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, BindContext& ctx);
    static FieldValue Write(const Color& v) { return {nlohmann::json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}}; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Old elements are dropped once the value is known to be a list, so a later fault does not
    // bring them back. Elements that fail keep what their own codec left in them.
    static bool Read(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list, not " + JsonText::Short(j));
            return false;
        }
        // Elements may hold deferred references into the vector; size it once.
        out.clear();
        out.resize(j.size());
        bool ok = true;
        // The element is read before `ok` is tested, so one fault does not stop the rest from
        // being read and logged. With the operands swapped, && would skip every element after the
        // first failure.
        for (std::size_t i = 0; i < j.size(); ++i) ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
        return ok;
    }
    static FieldValue Write(const std::vector<T>& v) {
        nlohmann::json list = nlohmann::json::array();
        // Only the JSON part of each element is kept; the component or object pointer of a
        // reference does not pass through a list.
        for (const T& item : v) list.push_back(FieldCodec<T>::Write(item).json);
        return {list};
    }
};

template <>
struct FieldCodec<ObjectHandle> {
    static bool Read(const nlohmann::json& j, ObjectHandle& out, BindContext& ctx);
    static FieldValue Write(const ObjectHandle& v);
};

/// Component reference in scene data: "Path/To/Object" (the first component
/// of the field's type there) or "Path/To/Object:TypeName".
Component* ResolveComponentRef(const std::string& text, const std::type_info& wanted, bool (*matches)(Component*),
                               BindContext& ctx);
FieldValue WriteComponentRef(Component* component);

template <class T>
struct FieldCodec<Handle<T>> {
    // True means only that the value has the right form. Whether the path leads to a component is
    // settled in the deferred step, and until then `out` keeps its earlier value.
    static bool Read(const nlohmann::json& j, Handle<T>& out, BindContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected an object path, not " + JsonText::Short(j));
            return false;
        }
        // Resolve once every object of the build exists.
        BindContext* context = &ctx;
        std::string text = j.get<std::string>();
        // Copied now because the context moves on before the closure runs; a record codec, for
        // one, restores ctx.field after each key. The context itself is held by pointer and must
        // outlive the deferred calls.
        std::string objectPath = ctx.objectPath;
        std::string field = ctx.field;
        ctx.Defer([&out, context, text, objectPath, field] {
            BindContext::ReportingAt report(*context, objectPath, field);
            // The lambda captures nothing, so it converts to a plain function pointer. That lets
            // ResolveComponentRef test for T without being a template.
            Component* c = ResolveComponentRef(
                text, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, *context);
            // A reference that did not resolve empties the handle, so no earlier target lingers.
            out.Reset(c ? dynamic_cast<T*>(c) : nullptr);
        });
        return true;
    }
    // Get gives null for a destroyed component, so a stale handle is written just like an empty
    // one.
    static FieldValue Write(const Handle<T>& v) { return WriteComponentRef(v.Get()); }
};

template <class A>
struct FieldCodec<Asset<A>> {
    static bool Read(const nlohmann::json& j, Asset<A>& out, BindContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a resource path, not " + JsonText::Short(j));
            return false;
        }
        out.Set(j.get<std::string>());
        // A missing asset is logged, yet the read still counts as a success, unlike a value of the
        // wrong kind. An empty path means no asset and logs nothing.
        if (!out.path.empty() && !out.value) ctx.Error("missing asset " + JsonText::Cut(out.path));
        return true;
    }
    static FieldValue Write(const Asset<A>& v) { return {nlohmann::json(v.path)}; }
};

/// True when T has a codec (used to give a clear compile error in Field()).
template <class T>
concept Codable = requires(const nlohmann::json& j, T& t, BindContext& c) {
    { FieldCodec<T>::Read(j, t, c) } -> std::same_as<bool>;
    { FieldCodec<T>::Write(t) } -> std::same_as<FieldValue>;
};

}  // namespace kagi
