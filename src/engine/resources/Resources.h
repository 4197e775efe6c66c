#pragma once
// The resource folder (`assets/` by default, `--resources DIR` overrides).
// Assets are named by path without extension ("Data/Event",
// "Prefabs/Items/i1011", "Sprites/Items/i1011_icon"); each is cached after its
// first load and lives for the whole run, unless released (ReleaseJson).
// An asset with no file may be made by the program (SetMaker, AssetMaker.h).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/AssetMaker.h"

namespace kagi {

class Resources {
public:
    /// Sets the resource folder; clears every cache.
    static void SetRoot(const std::filesystem::path& root);
    /// The resource folder in use.
    static const std::filesystem::path& Root();

    /// Finds the file of an asset: `path` as given if it has an extension and
    /// exists, else the first of `extensions` (tried in order; "" means none)
    /// that exists. Paths that climb out of the folder ("..") are refused.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    /// Sets the maker asked for assets that have no file (null: none); clears every cache.
    static void SetMaker(std::shared_ptr<AssetMaker> maker);
    /// True when JSON asset `path` ("Scenes/MainScene") has a file or is made.
    static bool HasJson(std::string_view path);
    /// Names of the JSON assets under `folder` ("Scenes", "Prefabs"): the
    /// files' and the made ones', sorted, each once.
    static std::vector<std::string> JsonNamesIn(std::string_view folder);

    /// Test hook: LoadText(`path`) gives `text` instead of the file, until
    /// the next SetRoot or ClearCache.
    static void OverrideText(std::string_view path, std::string text);
    /// Text asset (tried as given, then with ".txt", ".csv", ".json"); cached.
    /// A leading UTF-8 byte-order mark is kept: callers that parse decide.
    static const std::string* LoadText(std::string_view path);

    /// JSON asset ("<path>.json", else made); cached. Logs an error naming the file and
    /// returns null when missing or malformed.
    static const nlohmann::json* LoadJson(std::string_view path);

    /// Drops the cached document of JSON asset `path`, if any, so that it
    /// stops taking memory; the next LoadJson reads the file again. Pointers
    /// LoadJson gave for it before are left dangling: call only when nothing
    /// holds one (a scene's document once its objects are built).
    static void ReleaseJson(std::string_view path);

    /// Drops every cached asset (tests switching resource folders).
    static void ClearCache();
};

/// Reads a whole file as bytes; nullopt when it cannot be opened or read,
/// is not a regular file, or is larger than 64 MiB.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
/// Reads a whole regular file of at most `maxBytes`; nullopt when absent
/// (`error` left empty) or, with the reason in `error`, when it cannot be
/// read, is a folder, FIFO or device (opened without waiting), or is larger.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

}  // namespace kagi
