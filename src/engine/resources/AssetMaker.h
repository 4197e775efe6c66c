#pragma once
// Assets the program makes instead of reading them from the resource folder:
// a stage's main scene, item templates and shipped tables are built from its
// stage file when they are first asked for. A file of the same name in the
// resource folder wins over a made asset. Resources asks the maker set with
// Resources::SetMaker on every cache miss.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kagi {

class AssetMaker {
public:
    virtual ~AssetMaker() = default;

    /// Names ("Scenes/MainScene", "Prefabs/Items/i1001") of every JSON asset
    /// it makes for the resource folder in use, sorted; empty when it makes
    /// none there.
    virtual std::vector<std::string> Names() = 0;
    /// The document of JSON asset `path`; nullopt when it makes none of that
    /// name. Faults in what it is made from are logged, not thrown.
    virtual std::optional<nlohmann::json> MakeJson(std::string_view path) = 0;
    /// The text of text asset `path`; nullopt when it makes none of that name.
    virtual std::optional<std::string> MakeText(std::string_view path) = 0;
};

}  // namespace kagi
