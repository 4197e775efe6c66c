/*
 * Loads text and JSON assets by name and keeps them in one process-wide set of caches. A load
 * tries the cache, then a file under the root, then the maker, and stores what it finds. The
 * caller gets a pointer into the map, valid until that entry is released or the caches are
 * cleared. Set the root and the maker before loading, since either call empties the caches. There
 * is no lock, so calls from several threads need outside ordering.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"

namespace kagi {
namespace {

struct Caches {
    std::filesystem::path root = "assets";
    // A std::map keeps its entries in place as others are added, which the pointers handed out by
    // the loaders rely on; std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, nlohmann::json, std::less<>> jsons;
    std::shared_ptr<AssetMaker> maker;
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

// Any ".." component is refused, even in "a/../b", which would stay inside; a name such as "a..b"
// passes.
bool ClimbsOut(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return true;
    for (const auto& part : p) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
    error.clear();
    // Non-blocking open: a FIFO in the way must not wait for a writer.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // The check uses the open descriptor, not the path, so it concerns the very file that is read
    // below.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        close(fd);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        close(fd);
        return std::nullopt;
    }
    std::string bytes;
    // The spare byte lets a file of unchanged size reach end of file without growing the buffer:
    // 10 bytes get a buffer of 11, and the second read returns 0.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        // A full buffer means the file holds more than fstat reported. Growth stops at maxBytes +
        // 1, so filling that last byte proves the file too large: with a limit of 100, a buffer of
        // 61 grows to 101, and filling it ends in the error.
        if (used == bytes.size()) {
            if (bytes.size() > maxBytes) {
                error = "larger than " + std::to_string(maxBytes) + " bytes";
                close(fd);
                return std::nullopt;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
        // A read interrupted by a signal took nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    close(fd);
    if (used > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    bytes.resize(used);
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::string error;
    return ReadRegularFile(file, 64 * 1024 * 1024, error);
}

void Resources::SetRoot(const std::filesystem::path& root) {
    TheCaches().root = root;
    // Cached assets came from the old folder; pointers to them dangle after this.
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return TheCaches().root; }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    // Absolute paths must go too, because joining one to the root with "/" would discard the root.
    if (path.empty() || ClimbsOut(path)) return std::nullopt;
    const std::filesystem::path base = Root() / std::string(path);
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // Appending keeps dots in the name: "Data/v1.2" becomes "Data/v1.2.json", where replacing
        // the extension would lose ".2".
        if (!ext.empty()) candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

void Resources::SetMaker(std::shared_ptr<AssetMaker> maker) {
    TheCaches().maker = std::move(maker);
    ClearCache();
}

bool Resources::HasJson(std::string_view path) {
    if (Find(path, {".json"})) return true;
    const auto& maker = TheCaches().maker;
    if (!maker || path.empty() || ClimbsOut(path)) return false;
    const std::vector<std::string> made = maker->Names();
    // Works only because the maker returns its names sorted.
    return std::binary_search(made.begin(), made.end(), path);
}

std::vector<std::string> Resources::JsonNamesIn(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path root = Root();
    // A folder that does not exist sets ec, so the loop is skipped and only made names are listed.
    for (std::filesystem::recursive_directory_iterator it(root / std::string(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        names.push_back(std::filesystem::relative(it->path(), root).replace_extension().generic_string());
    }
    if (const auto& maker = TheCaches().maker) {
        // The slash keeps "Scenes" from matching "ScenesOld/A".
        const std::string prefix = std::string(folder) + "/";
        for (std::string& name : maker->Names()) {
            if (name.starts_with(prefix)) names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    // unique removes only neighbouring duplicates, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Resources::OverrideText(std::string_view path, std::string text) {
    // Replacing an existing entry assigns in place, so pointers LoadText gave for it now show the
    // new text.
    TheCaches().texts.insert_or_assign(std::string(path), std::move(text));
}

const std::string* Resources::LoadText(std::string_view path) {
    Caches& caches = TheCaches();
    if (auto it = caches.texts.find(path); it != caches.texts.end()) return &it->second;
    auto file = Find(path, {"", ".txt", ".csv", ".json"});
    // Find gives nullopt both for a refused path and for an absent file, so the path is checked
    // again before the maker is asked.
    if (!file && caches.maker && !ClimbsOut(path)) {
        if (std::optional<std::string> made = caches.maker->MakeText(path)) {
            return &caches.texts.emplace(std::string(path), std::move(*made)).first->second;
        }
    }
    if (!file) return nullptr;
    auto bytes = ReadWholeFile(*file);
    if (!bytes) {
        Log::Error("Resources: cannot read " + file->string());
        return nullptr;
    }
    return &caches.texts.emplace(std::string(path), std::move(*bytes)).first->second;
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
    Caches& caches = TheCaches();
    if (auto it = caches.jsons.find(path); it != caches.jsons.end()) return &it->second;
    auto file = Find(path, {".json"});
    if (!file && caches.maker && !path.empty() && !ClimbsOut(path)) {
        if (std::optional<nlohmann::json> made = caches.maker->MakeJson(path)) {
            return &caches.jsons.emplace(std::string(path), std::move(*made)).first->second;
        }
    }
    // Failures are not cached: the next call searches again and logs again.
    if (!file) {
        Log::Error("Resources: missing asset " + std::string(path) + ".json");
        return nullptr;
    }
    auto bytes = ReadWholeFile(*file);
    if (!bytes) {
        Log::Error("Resources: cannot read " + file->string());
        return nullptr;
    }
    std::string error;
    std::optional<nlohmann::json> parsed = JsonText::Parse(*bytes, error);
    if (!parsed) {
        Log::Error("Resources: " + file->string() + ": " + error);
        return nullptr;
    }
    return &caches.jsons.emplace(std::string(path), std::move(*parsed)).first->second;
}

void Resources::ReleaseJson(std::string_view path) {
    Caches& caches = TheCaches();
    if (auto it = caches.jsons.find(path); it != caches.jsons.end()) caches.jsons.erase(it);
}

void Resources::ClearCache() {
    // Texts set through OverrideText live in this map and go too; the root and the maker stay.
    TheCaches().texts.clear();
    TheCaches().jsons.clear();
}

}  // namespace kagi
