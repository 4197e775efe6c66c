#pragma once
// A value that decides where UI elements sit (anchors, sizes, layout group
// settings). Every write to one, from code through its owner's setter or
// from scene data and the driver through the registry, bumps the process-wide
// layout version, so cached rectangles know when to recompute.

#include <cstdint>

#include "engine/scene/FieldCodec.h"

namespace kagi {

/// Current layout version; changes whenever a layout value is written.
std::uint64_t LayoutVersion();
/// Marks every cached rectangle stale.
void BumpLayoutVersion();

template <class T>
struct LayoutField {
    T value{};

    /// Writes `v`; bumps the layout version only when the value changes.
    void Set(const T& v) {
        if (value == v) return;
        value = v;
        BumpLayoutVersion();
    }
    const T& Get() const { return value; }
};

template <class T>
struct FieldCodec<LayoutField<T>> {
    static bool Read(const nlohmann::json& j, LayoutField<T>& out, BindContext& ctx) {
        T v = out.value;
        if (!FieldCodec<T>::Read(j, v, ctx)) return false;
        out.value = v;
        BumpLayoutVersion();
        return true;
    }
    static FieldValue Write(const LayoutField<T>& v) { return FieldCodec<T>::Write(v.value); }
};

}  // namespace kagi
