#pragma once
// The data folder: the per-user preference folder for Kagi
// ($XDG_DATA_HOME/kagi, else ~/.local/share/kagi; `--data-dir DIR`
// overrides), created owner-only (0700). Saved tables live here.
//
// Writes are crash-safe: a temporary file in the same folder is written,
// flushed, fsynced and closed (every step checked; on failure the temporary
// file is deleted, the old file kept and an error logged), the previous good
// file is kept as "<name>.bak", the new file is renamed into place and the
// folder is fsynced. A crash at any point leaves the old or the new file.
// Temporary files are hidden and named ".<name>.kagi-tmp.XXXXXX"; the
// bootstrap calls RemoveStrayTemporaries once at start to sweep leftovers.
// Saved files are owner-only (0600). Main thread only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kagi {

/// Steps of the crash-safe write, for fault injection in tests.
enum class WriteStep { Open, Write, Flush, Sync, Close, Backup, Rename, SyncFolder };

class Storage {
public:
    /// Sets the data folder explicitly (`--data-dir`); created (0700) if missing.
    /// An empty path drops the override: the next DataFolder() resolves again.
    static void SetDataFolder(const std::filesystem::path& folder);
    /// The data folder; on first use resolved from XDG_DATA_HOME/HOME and created.
    static const std::filesystem::path& DataFolder();

    /// True when the data folder holds an entry called `name` (a file, or
    /// anything else in the way, which ReadText then fails to read).
    static bool Exists(std::string_view name);
    /// Whole-file read of `name` in the data folder; nullopt when absent or unreadable.
    static std::optional<std::string> ReadText(std::string_view name);
    /// Crash-safe whole-file write of `name`; false (and an error logged) on failure.
    /// A failure up to the rename leaves the previous file untouched; a failed
    /// folder sync after it leaves the new file in place, not yet durable.
    static bool WriteText(std::string_view name, std::string_view bytes);
    /// Moves a damaged file aside as "<name>.corrupt" (replacing an older one);
    /// false (and an error logged) when it cannot be renamed.
    static bool MoveAside(std::string_view name, std::string_view suffix = ".corrupt");
    /// Deletes stray temporary files left by an interrupted write.
    static void RemoveStrayTemporaries();

    /// Test hook: called before each step; returning true makes that step fail.
    /// An empty function removes the hook.
    static void SetFaultInjector(std::function<bool(WriteStep)> injector);
};

}  // namespace kagi
