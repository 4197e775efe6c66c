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
// Saved files are owner-only (0600).
//
// A write may also be queued (QueueWrite): the frame that asks goes on at
// once while one writer thread does the same crash-safe writes, one at a
// time, in the order queued. Every other function here first waits for the
// queue to empty (Flush), so a read always sees the last write asked for
// and the folder or fault injector never changes under a queued write. The
// program flushes before it ends. Main thread only (the writer thread is
// the storage's own). Where there are no threads (the web build) a queued
// write is written at once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kagi {

/// Steps of the crash-safe write, for fault injection in tests.
enum class WriteStep { Open, Write, Flush, Sync, Close, Backup, Rename, SyncFolder };

/// Whether a write keeps the file it replaces as "<name>.bak". A file that
/// did not load soundly must not become the backup: Skip leaves the backup
/// as it is.
enum class BackupPolicy { Keep, Skip };

class Storage {
public:
    /// Sets the data folder explicitly (`--data-dir`); created (0700) if missing.
    /// An empty path drops the override: the next DataFolder() resolves again.
    static void SetDataFolder(const std::filesystem::path& folder);
    /// The data folder; on first use resolved from XDG_DATA_HOME/HOME and created.
    static const std::filesystem::path& DataFolder();

    /// Largest file ReadText reads, bytes; saved tables are a few kilobytes.
    static constexpr std::size_t MAX_READ_BYTES = 16 * 1024 * 1024;
    /// Damaged files kept aside per name; older ones are deleted.
    static constexpr int KEEP_CORRUPT = 5;

    /// True when the data folder holds an entry called `name` (a file, or
    /// anything else in the way, which ReadText then fails to read).
    static bool Exists(std::string_view name);
    /// Whole-file read of `name` in the data folder; nullopt when absent, or
    /// (an error logged) when unreadable, not a regular file (a folder, a
    /// FIFO: never waited on) or larger than MAX_READ_BYTES.
    static std::optional<std::string> ReadText(std::string_view name);
    /// Crash-safe whole-file write of `name`; false (and an error logged) on failure.
    /// A failure up to the rename leaves the previous file untouched; a failed
    /// folder sync after it leaves the new file in place, not yet durable.
    static bool WriteText(std::string_view name, std::string_view bytes, BackupPolicy backup = BackupPolicy::Keep);
    /// Queues the crash-safe write of `name` with `bytes` and returns at once.
    /// Queued writes run one after another in the order queued, each exactly
    /// as WriteText (a failure is logged from the writer thread); none is
    /// dropped or merged. The data folder is the one set when queued.
    static void QueueWrite(std::string_view name, std::string bytes, BackupPolicy backup = BackupPolicy::Keep);
    /// Waits until every queued write has finished (at once when none is queued).
    static void Flush();
    /// Queued writes not yet finished (the one being written included).
    static std::size_t PendingWrites();
    /// Writes that WriteText or the writer thread has attempted so far, in this process (any
    /// thread): watchers re-read the saved files when it moves.
    static std::uint64_t WriteCount();
    /// Moves a damaged entry aside as "<name>.corrupt.<n>", n one above the
    /// highest kept (an earlier copy is never overwritten), then deletes all
    /// but the newest KEEP_CORRUPT copies. The new name, or nullopt (an error
    /// logged) when it cannot be renamed.
    static std::optional<std::string> KeepAside(std::string_view name);
    /// True when the data folder can be written: a file can be created in it.
    /// False (with the reason in `error`) when it is missing, not a folder or read-only.
    static bool CanWrite(std::string& error);
    /// Deletes stray temporary files left by an interrupted write.
    static void RemoveStrayTemporaries();

    /// Sets the function called after each change to the data folder (a
    /// write that succeeded, a file kept aside), on the thread that made it;
    /// empty removes it. A platform whose data folder lives in memory until
    /// persisted (the web build, over the browser's storage) saves it there.
    static void SetPersistHook(std::function<void()> hook);

    /// Test hook: called before each step; returning true makes that step fail.
    /// An empty function removes the hook.
    static void SetFaultInjector(std::function<bool(WriteStep)> injector);
};

}  // namespace kagi
