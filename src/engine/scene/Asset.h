#pragma once
// A component field that names an asset (a sprite, a sound, a font) by its
// resource path and holds the loaded asset. Scene data sets it through the
// registry's codecs (engine/scene/FieldCodec.h).

#include <memory>
#include <string>
#include <string_view>

namespace kagi {

/// A reference to an asset by resource path; A provides
/// `static std::shared_ptr<A> Load(std::string_view path)` (cached, logs on failure).
template <class A>
struct Asset {
    std::string path;
    std::shared_ptr<A> value;

    A* get() const { return value.get(); }
    A* operator->() const { return value.get(); }
    explicit operator bool() const { return static_cast<bool>(value); }
    /// Loads `resourcePath` into this reference.
    void Set(std::string_view resourcePath) {
        path = std::string(resourcePath);
        value = path.empty() ? nullptr : A::Load(path);
    }
};

}  // namespace kagi
