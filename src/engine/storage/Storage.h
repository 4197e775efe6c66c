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
// the storage's own), but for the counters (PendingWrites, WriteCount,
// Health), which never wait. Where there are no threads (the web build) a
// queued write is written at once.
//
// A failed write keeps the old file and is logged; the outcome of every
// write is kept (Health), so that the game can tell the player and save
// again later: nothing here retries by itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kagi {

/// Steps of the crash-safe write, for fault injection in tests; Remove is
/// the removal of the journal at the end of a WriteTogether.
enum class WriteStep { Open, Write, Flush, Sync, Close, Backup, Rename, SyncFolder, Remove };

/// What the check of the data folder at start found (Storage::CheckFolder).
enum class FolderCheck {
    Writable,     ///< a file of the size asked for was written, synced and deleted
    Full,         ///< the file system has no room for it (ENOSPC, EDQUOT)
    NotWritable,  ///< the folder is missing, not a folder, or refuses files
};

/// What the writes of this process have come to so far (Storage::Health).
struct WriteHealth {
    std::uint64_t failed = 0;     ///< writes that failed
    std::uint64_t succeeded = 0;  ///< writes that succeeded
    /// Names whose last write failed, in the order they first failed; a name
    /// leaves the list when a write of it succeeds, all when the folder changes.
    std::vector<std::string> failing;
    int lastError = 0;  ///< errno of the last failed write (ENOSPC: the disk is full); 0 when none failed
};

/// Whether a write keeps the file it replaces as "<name>.bak". A file that
/// did not load soundly must not become the backup: Skip leaves the backup
/// as it is.
enum class BackupPolicy { Keep, Skip };

/// One file of a WriteTogether.
struct FileWrite {
    std::string name;
    std::string bytes;
    BackupPolicy backup = BackupPolicy::Keep;
};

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
    /// Writes `files` as one step through the journal (see above); true when
    /// every file was written and the journal removed. A failure before the
    /// journal is in place changes no file; one after it leaves the journal,
    /// which the next WriteTogether replaces or the next start finishes.
    static bool WriteTogether(std::vector<FileWrite> files);
    /// Queues WriteTogether(files), in order with every other queued write.
    static void QueueWriteTogether(std::vector<FileWrite> files);
    /// At start, before any saved file is read: a journal left by a crash is
    /// finished (its files written, then it is removed); a damaged one is
    /// kept aside and the files stay as they were. Logged either way.
    static void FinishInterruptedWrite();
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
    /// What the writes so far have come to, as the writer thread left them
    /// (any thread; does not wait for queued writes): watchers on the main
    /// thread poll it to tell the player and to save again.
    static WriteHealth Health();
    /// Checks that the data folder takes a file of `bytes` bytes: creates a
    /// temporary file, writes that many bytes, syncs and deletes it (the
    /// steps Open, Write and Sync of the fault injector apply). Anything but
    /// Writable gives the reason in `error`.
    static FolderCheck CheckFolder(std::size_t bytes, std::string& error);
    /// Copies `name` as "<name>.<kind>.<n>" under the numbering and pruning
    /// of KeepAside (`kind` "old": the leftovers of an older stage); the
    /// file itself stays. The new name, or nullopt (an error logged).
    static std::optional<std::string> KeepCopy(std::string_view name, std::string_view kind);
    /// Deletes stray temporary files left by an interrupted write.
    static void RemoveStrayTemporaries();

    /// Sets the function called after each change to the data folder (a
    /// write that succeeded, a file kept aside), on the thread that made it;
    /// empty removes it. A platform whose data folder lives in memory until
    /// persisted (the web build, over the browser's storage) saves it there.
    static void SetPersistHook(std::function<void()> hook);

    /// Test hook: called before each step; returning true makes that step
    /// fail with EIO. An empty function removes the hook.
    static void SetFaultInjector(std::function<bool(WriteStep)> injector);
    /// Test hook that names the error: called before each step, returns the
    /// errno that step fails with (ENOSPC: the disk is full), 0 to let it
    /// run. Replaces the hook of SetFaultInjector; an empty function removes it.
    static void SetErrorInjector(std::function<int(WriteStep)> injector);
    /// Test hook, a mode of the fault injector: no step fails, but the
    /// process ends by SIGKILL just before the `step`th step from now (1:
    /// the next step of any write, queued ones included); 0 only counts.
    static void KillAtStep(std::uint64_t step);
    /// Steps taken since the last KillAtStep.
    static std::uint64_t StepsCounted();
};

}  // namespace kagi
