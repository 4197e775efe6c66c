/*
 * Saves and loads named files in one data folder so that an interrupted save leaves the old
 * content or the new, not a mix. A single save goes through AtomicWrite: a hidden temporary file
 * is written and synced, then renamed over the target. Several files saved together are first
 * recorded in a journal, which FinishInterruptedWrite replays at the next start. Queued saves run
 * in order on one writer thread, and functions that read or write files directly flush that queue
 * first. The injector and the persist hook are shared with that thread without a lock, so their
 * setters flush as well.
 */
#include "engine/storage/Storage.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Threads.h"
#include "engine/storage/WriteJournal.h"

namespace kagi {
namespace {

// Writes attempted by WriteText (Storage::WriteCount).
std::atomic<std::uint64_t> g_writeCount{0};

// Temporary files are hidden and carry this marker, so that the sweep at
// start can tell them from anything else in the folder:
// ".<name>.kagi-tmp.XXXXXX".
constexpr std::string_view TEMP_MARKER = ".kagi-tmp.";

// While `resolved` is false the next DataFolder call picks the default folder. The writer thread
// does not read `folder`, since each job carries its own copy, but it does call `injector` and
// `persist`.
struct State {
    std::filesystem::path folder;
    bool resolved = false;
    std::function<int(WriteStep)> injector;  // the errno a step fails with, 0 for none
    std::function<void()> persist;
};

State& TheState() {
    static State state;
    return state;
}

std::string ErrnoText() { return std::strerror(errno); }

// Tells the platform that the folder changed (Storage::SetPersistHook).
void Persist() {
    if (const auto& persist = TheState().persist) persist();
}

// Errors of link() on a file system without hard links.
bool NoHardLinks(int error) { return error == EMLINK || error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

// Copies the regular file `from` to the new file `to` (0600), synced; false
// (errno set) on any failure, `to` then possibly partly written.
bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // O_EXCL makes the copy fail on an existing file, which is why KeepBackup unlinks a leftover
    // first.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        close(in);
        return false;
    }
    char buffer[16384];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero is the end of the file; a negative count is a read error.
            ok = got == 0;
            break;
        }
        // A write may take only part of the buffer: if 10000 of 16384 bytes go out, the next round
        // starts at offset 10000 with 6384 left.
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t n = write(out, buffer + put, static_cast<std::size_t>(got - put));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) put += n;
        }
        if (!ok) break;
    }
    ok = ok && fsync(out) == 0;
    // The closes below could replace the errno of a failed read, write or fsync.
    const int saved = errno;
    close(in);
    ok = close(out) == 0 && ok;
    if (!ok) errno = saved;
    return ok;
}

// The errno the fault injector gives `step`; 0 when the step runs.
int Injected(WriteStep step) {
    const auto& injector = TheState().injector;
    return injector ? injector(step) : 0;
}

// Runs `action` for `step` unless the fault injector fails it (errno set).
template <class F>
bool RunStep(WriteStep step, F&& action) {
    if (const int error = Injected(step)) {
        errno = error;
        return false;
    }
    // An action that fails has to leave its reason in errno, because the callers read it straight
    // after.
    return action();
}

bool IsNoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// The outcomes of the writes (Storage::Health), updated by whichever thread wrote.
class HealthRecord {
public:
    // A name is listed as failing at most once and leaves the list with its next success. Two
    // failed saves and then a good one of the same file give failed 2, succeeded 1 and an empty
    // list, while lastError keeps the last failure. Journals and kept copies are noted too, as
    // they also go through WriteNow.
    void Note(std::string_view name, bool written, int error) {
        std::lock_guard lock(mutex_);
        auto it = std::find(health_.failing.begin(), health_.failing.end(), name);
        if (written) {
            ++health_.succeeded;
            if (it != health_.failing.end()) health_.failing.erase(it);
            return;
        }
        ++health_.failed;
        health_.lastError = error;
        if (it == health_.failing.end()) health_.failing.emplace_back(name);
    }
    void ForgetFailing() {
        std::lock_guard lock(mutex_);
        health_.failing.clear();
    }
    // Returns a copy made under the lock, so the caller can read it while the writer thread notes
    // further outcomes.
    WriteHealth Get() {
        std::lock_guard lock(mutex_);
        return health_;
    }

private:
    std::mutex mutex_;
    WriteHealth health_;
};

HealthRecord& TheHealth() {
    static HealthRecord record;
    return record;
}

const char* StepName(WriteStep step) {
    switch (step) {
        case WriteStep::Open: return "open";
        case WriteStep::Write: return "write";
        case WriteStep::Flush: return "flush";
        case WriteStep::Sync: return "fsync";
        case WriteStep::Close: return "close";
        case WriteStep::Backup: return "backup";
        case WriteStep::Rename: return "rename";
        case WriteStep::SyncFolder: return "folder fsync";
        case WriteStep::Remove: return "remove";
    }
    return "?";
}

// Names of saved files are plain file names: no folder parts.
bool IsPlainName(std::string_view name) {
    // A slash or ".." could lead out of the data folder, and a zero byte would cut the path short
    // once it is passed on as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Creates `folder` and any missing parent, each owner-only.
bool MakeFolders(const std::filesystem::path& folder) {
    // The path grows part by part: "/a/b" is tried as "/", "/a" and "/a/b". stat follows links, so
    // a link to a folder counts as one; a regular file in the way makes mkdir fail.
    std::filesystem::path built;
    for (const auto& part : folder) {
        built /= part;
        struct stat info {};
        if (stat(built.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        if (mkdir(built.c_str(), 0700) == 0) continue;
        Log::Error("Storage: cannot create the data folder " + built.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

std::filesystem::path ResolveDefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only absolute values count. XDG_DATA_HOME "/data" gives "/data/kagi"; a relative value is
    // passed over and HOME is tried next.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "kagi";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local/share/kagi";
    Log::Warning("Storage: neither XDG_DATA_HOME nor HOME is set; saving under the current folder");
    return std::filesystem::current_path() / "kagi-data";
}

// Syncing a file stores its content, but its name belongs to the folder. Without this step a
// rename or removal could be undone by a power loss. The errno of the fsync survives the close.
bool SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    int saved = errno;
    close(fd);
    errno = saved;
    return ok;
}

// Goes on after partial writes: if 4096 of 10000 bytes are taken, the view shrinks to the
// remaining 5904. Empty input succeeds without any write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// One crash-safe write in progress; owns the temporary file until it is
// renamed into place, and deletes it on any failure.
class AtomicWrite {
public:
    AtomicWrite(std::filesystem::path folder, std::string_view name, std::string_view bytes, BackupPolicy backup)
        : folder_(std::move(folder)), name_(name), bytes_(bytes), backup_(backup) {}
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;
    ~AtomicWrite() { Discard(); }

    /// Runs every step; false on the first that fails. error() tells why.
    bool Run() {
        // The order carries the guarantee. The content is synced before the rename, so the final
        // name does not come to point at unsynced data, and the backup is taken while the target
        // is still the old file. The chain stops at the first step that fails.
        return Step(WriteStep::Open, [this] { return OpenTemp(); }) &&
               Step(WriteStep::Write, [this] { return WriteAll(fd_, bytes_); }) &&
               Step(WriteStep::Flush, [this] { return AllBytesThere(); }) &&
               Step(WriteStep::Sync, [this] { return fsync(fd_) == 0; }) &&
               Step(WriteStep::Close, [this] { return CloseTemp(); }) &&
               Step(WriteStep::Backup, [this] { return KeepBackup(); }) &&
               Step(WriteStep::Rename, [this] { return RenameIntoPlace(); }) && SyncAfterRename();
    }
    /// The errno of the step that failed; 0 when none did.
    int error() const { return error_; }

private:
    // Wraps the steps up to the rename: on failure it keeps the errno for error(), logs which step
    // failed and drops the temporaries at once. The target is still untouched at that point, which
    // is what the message relies on.
    template <class F>
    bool Step(WriteStep step, F&& action) {
        if (RunStep(step, std::forward<F>(action))) return true;
        error_ = errno;
        Log::Error("Storage: cannot save " + (folder_ / name_).string() + " (" + StepName(step) +
                   " failed: " + ErrnoText() + "); the previous file is kept");
        Discard();
        return false;
    }

    bool OpenTemp() {
        // The temporary lies in the data folder itself because rename cannot move a file between
        // file systems. For "save" the pattern is ".save.kagi-tmp.XXXXXX", and mkostemp replaces
        // the X's with a unique ending.
        std::string pattern = (folder_ / ("." + name_ + std::string(TEMP_MARKER) + "XXXXXX")).string();
        fd_ = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) return false;
        // Set only once the file exists, so Discard does not unlink a name that was never created.
        temp_ = pattern;
        return true;
    }

    // Raw writes have no user-space buffer to flush; this step confirms that
    // every byte reached the file before it is synced.
    bool AllBytesThere() {
        struct stat info {};
        if (fstat(fd_, &info) != 0) return false;
        if (static_cast<std::size_t>(info.st_size) == bytes_.size()) return true;
        errno = EIO;
        return false;
    }

    bool CloseTemp() {
        // The descriptor is forgotten before the close, so that Discard does not close it again
        // when this close fails; by then its number could belong to another file.
        int fd = std::exchange(fd_, -1);
        return close(fd) == 0;
    }

    // The current file becomes "<name>.bak" by a hard link renamed over the
    // old backup, so the current file itself never goes missing. Where the
    // file system has no hard links (the browser's) a synced copy takes the
    // link's place, renamed over the old backup the same way.
    bool KeepBackup() {
        if (backup_ == BackupPolicy::Skip) return true;
        const std::filesystem::path target = folder_ / name_;
        struct stat info {};
        // On the first save there is no current file to back up, and that counts as success. Any
        // other lstat error fails the step.
        if (lstat(target.c_str(), &info) != 0) return errno == ENOENT;
        // A link or a folder under this name gets no backup, but the save goes on.
        if (!S_ISREG(info.st_mode)) return true;
        backupTemp_ = folder_ / ("." + name_ + std::string(TEMP_MARKER) + "bak");
        // An interrupted run may have left this fixed name behind, and both link() and CopyFile
        // refuse an existing target.
        unlink(backupTemp_.c_str());
        if (link(target.c_str(), backupTemp_.c_str()) != 0) {
            if (!NoHardLinks(errno) || !CopyFile(target, backupTemp_)) return false;
        }
        const std::filesystem::path backup = folder_ / (name_ + ".bak");
        if (rename(backupTemp_.c_str(), backup.c_str()) != 0) return false;
        backupTemp_.clear();
        return true;
    }

    bool RenameIntoPlace() {
        const std::filesystem::path target = folder_ / name_;
        // rename replaces the target in one step, so a reader opening the name finds either the
        // old file or the new one.
        if (rename(temp_.c_str(), target.c_str()) != 0) return false;
        temp_.clear();
        return true;
    }

    // After the rename the new file is in place; a failed folder sync only
    // means it might not survive a power loss.
    bool SyncAfterRename() {
        // Uses RunStep rather than Step, whose message says that the previous file is kept, which
        // is no longer true here. The write still counts as failed, although the new content is in
        // place.
        if (RunStep(WriteStep::SyncFolder, [this] { return SyncFolder(folder_); })) return true;
        error_ = errno;
        Log::Error("Storage: saved " + (folder_ / name_).string() + " but the folder sync failed: " + ErrnoText());
        return false;
    }

    // Runs after a failed step and again from the destructor. Resetting each member makes the
    // second run do nothing, and after a complete write there is nothing left to drop.
    void Discard() {
        if (fd_ >= 0) close(std::exchange(fd_, -1));
        if (!temp_.empty()) unlink(temp_.c_str());
        if (!backupTemp_.empty()) unlink(backupTemp_.c_str());
        temp_.clear();
        backupTemp_.clear();
    }

    std::filesystem::path folder_;
    std::string name_;
    // Only a view: the caller's bytes have to stay alive and unchanged until Run returns.
    std::string_view bytes_;
    BackupPolicy backup_;
    int fd_ = -1;
    int error_ = 0;
    std::filesystem::path temp_;
    std::filesystem::path backupTemp_;
};

// Runs one write start to end and counts it.
bool WriteNow(const std::filesystem::path& folder, std::string_view name, std::string_view bytes, BackupPolicy backup) {
    // Single saves, queued saves, journals and kept copies all pass through here, on whichever
    // thread does the work. Failed attempts are counted as well, so saving two files together adds
    // three to the count: the journal and both files. The persist hook is told only about complete
    // writes.
    AtomicWrite write(folder, name, bytes, backup);
    const bool written = write.Run();
    TheHealth().Note(name, written, write.error());
    g_writeCount.fetch_add(1, std::memory_order_relaxed);
    if (written) Persist();
    return written;
}

// The last step of a write together: the journal goes, and the folder is synced.
bool RemoveJournal(const std::filesystem::path& folder) {
    const std::filesystem::path journal = folder / std::string(WriteJournal::NAME);
    bool ok = !Injected(WriteStep::Remove);
    if (!ok) errno = EIO;
    // A journal that is already gone counts as removed.
    if (ok) ok = unlink(journal.c_str()) == 0 || errno == ENOENT;
    if (ok) ok = !Injected(WriteStep::SyncFolder);
    // Without the sync a power loss could bring the journal back, and the next start would replay
    // it over newer saves.
    if (ok) ok = SyncFolder(folder);
    if (ok) return true;
    Log::Error("Storage: saved together but cannot remove " + journal.string() + ": " + ErrnoText() +
               "; the next start writes the same files again");
    return false;
}

bool WriteTogetherNow(const std::filesystem::path& folder, const std::vector<FileWrite>& files) {
    // Nothing is touched before the journal is in place. If the run ends after A is written but
    // before B, the journal still holds both, and FinishInterruptedWrite completes B.
    if (!WriteNow(folder, WriteJournal::NAME, WriteJournal::Encode(files), BackupPolicy::Skip)) return false;
    bool all = true;
    // WriteNow stands to the left of `&&`, so the remaining files are still written after one has
    // failed.
    for (const FileWrite& file : files) all = WriteNow(folder, file.name, file.bytes, file.backup) && all;
    if (!all) {
        Log::Error("Storage: " + (folder / std::string(WriteJournal::NAME)).string() +
                   " is kept: the next save or start writes its files again");
        return false;
    }
    return RemoveJournal(folder);
}

// The queue of QueueWrite and its one thread, started with the first write
// queued. Ending the program (its static destruction) writes what is still
// queued before the thread is joined.
class Writer {
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        {
            std::unique_lock lock(mutex_);
            // Set under the mutex, so that the writer cannot miss it between testing its condition
            // and going to sleep.
            stop_ = true;
        }
        wake_.notify_all();
        // The thread is not joinable when no write was ever queued.
        if (thread_.joinable()) thread_.join();
    }

    // `together`: the files are written as one step (WriteTogether); else `files` holds one.
    void Queue(std::filesystem::path folder, std::vector<FileWrite> files, bool together) {
        if constexpr (!HAS_THREADS) {
            // No writer thread: written now (the web build's folder is in memory; Persist saves it).
            if (together) {
                // The result is dropped, as with a threaded write: failures show up only in the
                // log and in Health.
                WriteTogetherNow(folder, files);
            } else {
                WriteNow(folder, files.front().name, files.front().bytes, files.front().backup);
            }
            return;
        }
        {
            std::unique_lock lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
            jobs_.push_back(Job{std::move(folder), std::move(files), together});
            ++pending_;
        }
        wake_.notify_one();
    }

    void Flush() {
        // pending_ includes the job being written, so waiting on the writer thread would never
        // end. An injector or persist hook can run on that thread and therefore must not call a
        // Storage function that flushes.
        assert(std::this_thread::get_id() != thread_.get_id() && "the writer never waits for itself");
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }

    std::size_t Pending() {
        std::unique_lock lock(mutex_);
        return pending_;
    }

private:
    struct Job {
        std::filesystem::path folder;
        std::vector<FileWrite> files;
        bool together = false;

        void Run() const {
            if (together) {
                WriteTogetherNow(folder, files);
                return;
            }
            for (const FileWrite& file : files) WriteNow(folder, file.name, file.bytes, file.backup);
        }
    };

    // Takes the jobs in order; the last ones are written even when stopping.
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // With the wait over, an empty queue means that stop_ is set; jobs still waiting are
            // run first.
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // The lock is released during the disk work, so Queue and Pending do not have to wait
            // for it.
            lock.unlock();
            job.Run();
            lock.lock();
            // Lowered only after the job has run, so Flush returns when the writes are finished,
            // not merely taken. With two jobs queued and the first being written, jobs_ holds one
            // and pending_ is 2.
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // a job queued, or stopping
    std::condition_variable done_;  // the queue emptied
    std::deque<Job> jobs_;
    std::size_t pending_ = 0;  // queued plus the one being written
    bool stop_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

// Returns before anything is on disk, so a failure is seen only through the log and Health. The
// job owns its copies of the name and bytes, and the caller may reuse its own at once. Where
// asserts are disabled, a name that is not plain is dropped without a write.
void Storage::QueueWrite(std::string_view name, std::string bytes, BackupPolicy backup) {
    assert(IsPlainName(name) && "saved files are named without folders");
    if (!IsPlainName(name)) return;
    // The folder first: the storage's state then outlives the writer, which
    // static destruction ends (writing what is left) before the state goes.
    std::filesystem::path folder = DataFolder();
    std::vector<FileWrite> files;
    files.push_back(FileWrite{std::string(name), std::move(bytes), backup});
    TheWriter().Queue(std::move(folder), std::move(files), false);
}

namespace {

// The journal's own name is refused as well: a file saved under it would overwrite the record that
// the rest of the save depends on.
bool AllPlainNames(const std::vector<FileWrite>& files) {
    return std::all_of(files.begin(), files.end(),
                       [](const FileWrite& file) { return IsPlainName(file.name) && file.name != WriteJournal::NAME; });
}

}  // namespace

bool Storage::WriteTogether(std::vector<FileWrite> files) {
    assert(AllPlainNames(files) && "saved files are named without folders");
    if (!AllPlainNames(files)) return false;
    // Earlier queued saves land first, so an older version cannot overwrite these files later, and
    // two threads do not use the one journal at once.
    Flush();
    return WriteTogetherNow(DataFolder(), files);
}

void Storage::QueueWriteTogether(std::vector<FileWrite> files) {
    assert(AllPlainNames(files) && "saved files are named without folders");
    if (!AllPlainNames(files)) return;
    std::filesystem::path folder = DataFolder();
    // The whole set is one job, so no other queued save falls between the journal and its files.
    TheWriter().Queue(std::move(folder), std::move(files), true);
}

void Storage::FinishInterruptedWrite() {
    Flush();
    const std::filesystem::path folder = DataFolder();
    const std::string journalPath = (folder / std::string(WriteJournal::NAME)).string();
    const std::optional<std::string> text = ReadText(WriteJournal::NAME);
    if (!text) {
        // ReadText gives nothing both for a missing journal, the usual case, and for an unreadable
        // one. Exists tells them apart, and only the second is moved aside.
        if (Exists(WriteJournal::NAME) && KeepAside(WriteJournal::NAME)) {
            Log::Error("Storage: " + journalPath + " cannot be read; kept aside, the saved files are as before it");
        }
        return;
    }
    const std::optional<std::vector<FileWrite>> files = WriteJournal::Decode(*text);
    // The names come from disk here, so they are checked again before they are used as paths.
    // Moving a damaged journal aside keeps the next start from meeting it again.
    if (!files || !AllPlainNames(*files)) {
        const std::optional<std::string> kept = KeepAside(WriteJournal::NAME);
        Log::Error("Storage: " + journalPath + " is damaged" + (kept ? "; kept as " + *kept : std::string()) +
                   "; the saved files are as before the save it began");
        return;
    }
    std::string names;
    bool all = true;
    for (const FileWrite& file : *files) {
        names += (names.empty() ? "" : ", ") + file.name;
        // A file that already has the new content is skipped. Writing it again with a backup would
        // replace the old version in its .bak with the new one. If A was finished and B was not,
        // only B is written.
        if (ReadText(file.name) == file.bytes) continue;
        all = WriteNow(folder, file.name, file.bytes, file.backup) && all;
    }
    // If a file fails, the journal stays and the next call can try again; files already finished
    // are then skipped.
    if (!all || !RemoveJournal(folder)) return;
    Log::Info("Storage: finished the save of " + names + " that an interrupted run began");
}

void Storage::Flush() { TheWriter().Flush(); }

std::size_t Storage::PendingWrites() { return TheWriter().Pending(); }

void Storage::SetDataFolder(const std::filesystem::path& folder) {
    Flush();
    State& state = TheState();
    state.folder = folder;
    // An empty path goes back to the default folder, which is worked out at the next DataFolder
    // call.
    state.resolved = !folder.empty();
    TheHealth().ForgetFailing();  // they concern the folder before
    if (state.resolved) MakeFolders(folder);
}

// Resolved and created on first use. The reference is to the shared state and changes with
// SetDataFolder, so copy the path to hold on to it.
const std::filesystem::path& Storage::DataFolder() {
    State& state = TheState();
    if (!state.resolved) {
        state.folder = ResolveDefaultFolder();
        state.resolved = true;
        MakeFolders(state.folder);
    }
    return state.folder;
}

bool Storage::Exists(std::string_view name) {
    Flush();
    if (!IsPlainName(name)) return false;
    struct stat info {};
    // lstat does not follow links, so a link whose target is missing still counts as existing.
    return lstat((DataFolder() / std::string(name)).c_str(), &info) == 0;
}

std::optional<std::string> Storage::ReadText(std::string_view name) {
    Flush();
    if (!IsPlainName(name)) return std::nullopt;
    const std::filesystem::path file = DataFolder() / std::string(name);
    std::string error;
    std::optional<std::string> bytes = ReadRegularFile(file, MAX_READ_BYTES, error);
    // Only a failure that comes with a reason is logged; the caller gets nullopt either way.
    if (!bytes && !error.empty()) Log::Error("Storage: cannot read " + file.string() + ": " + error);
    return bytes;
}

bool Storage::WriteText(std::string_view name, std::string_view bytes, BackupPolicy backup) {
    assert(IsPlainName(name) && "saved files are named without folders");
    if (!IsPlainName(name)) return false;
    // A queued older save of the same name has to land before this one, or it would overwrite the
    // newer content.
    Flush();
    return WriteNow(DataFolder(), name, bytes, backup);
}

std::uint64_t Storage::WriteCount() { return g_writeCount.load(std::memory_order_relaxed); }

namespace {

// The number of a kept copy "<name>.<kind>.<n>" ("<name>.<kind>" counts as
// 0), or -1 when `file` is no copy of `name`.
long CopyNumber(const std::string& file, const std::string& name, std::string_view kind) {
    // For name "save" and kind "corrupt", "save.corrupt" gives 0 and "save.corrupt.12" gives 12,
    // while "save.corrupt." and "save.corrupt.12a" give -1.
    const std::string stem = name + "." + std::string(kind);
    if (file == stem) return 0;
    if (file.size() <= stem.size() + 1 || file.compare(0, stem.size() + 1, stem + ".") != 0) return -1;
    const std::string digits = file.substr(stem.size() + 1);
    // Nine digits at most keep the value within a 32-bit long, so stol cannot overflow.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

}  // namespace

namespace {

using Copies = std::vector<std::pair<long, std::filesystem::path>>;

// The kept copies "<name>.<kind>.<n>" in `folder`, and the name of the next one.
std::string NextCopy(const std::filesystem::path& folder, const std::string& name, std::string_view kind,
                     Copies& copies) {
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        const long n = CopyNumber(item.path().filename().string(), name, kind);
        if (n >= 0) copies.emplace_back(n, item.path());
    }
    long next = 1;
    // One above the highest number, without filling gaps: copies 2 and 5 lead to 6. Higher numbers
    // therefore stay the newer ones, which PruneCopies relies on.
    for (const auto& [n, path] : copies) next = std::max(next, n + 1);
    // The copy to come is listed before its file exists, so that pruning counts it among those to
    // keep.
    copies.emplace_back(next, folder / (name + "." + std::string(kind) + "." + std::to_string(next)));
    return copies.back().second.filename().string();
}

// Deletes all but the newest KEEP_CORRUPT of `copies`; a folder in the way is
// left alone (never deleted with its content).
void PruneCopies(Copies& copies) {
    std::sort(copies.begin(), copies.end());
    struct stat info {};
    // The sum on the left avoids an unsigned subtraction that would wrap with few copies. If
    // KEEP_CORRUPT were 3, five copies would lose indices 0 and 1, the lowest numbers.
    for (std::size_t i = 0; i + Storage::KEEP_CORRUPT < copies.size(); ++i) {
        const auto& path = copies[i].second;
        if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(path.c_str());
    }
}

}  // namespace

std::optional<std::string> Storage::KeepCopy(std::string_view entry, std::string_view kind) {
    Flush();
    if (!IsPlainName(entry) || !IsPlainName(kind)) return std::nullopt;
    const std::string name(entry);
    const std::filesystem::path folder = DataFolder();
    const std::optional<std::string> bytes = ReadText(name);
    if (!bytes) return std::nullopt;
    Copies copies;
    const std::string kept = NextCopy(folder, name, kind, copies);
    // Pruning comes only after the new copy is written, so a failed copy costs no older one. The
    // original stays where it is, unlike in KeepAside.
    if (!WriteNow(folder, kept, *bytes, BackupPolicy::Skip)) return std::nullopt;
    PruneCopies(copies);
    SyncFolder(folder);
    return kept;
}

std::optional<std::string> Storage::KeepAside(std::string_view entry) {
    Flush();
    if (!IsPlainName(entry)) return std::nullopt;
    const std::string name(entry);
    const std::filesystem::path folder = DataFolder();
    Copies copies;
    const std::string kept = NextCopy(folder, name, "corrupt", copies);
    const std::filesystem::path from = folder / name;
    const std::filesystem::path to = folder / kept;
    struct stat info {};
    // rename would silently replace an existing file, so a taken name is refused first. Moving
    // needs no reading, which lets this work on files whose content cannot be read.
    if (lstat(to.c_str(), &info) == 0 || rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("Storage: cannot move " + from.string() + " aside: " + ErrnoText());
        return std::nullopt;
    }
    PruneCopies(copies);
    SyncFolder(folder);
    // The move does not pass through WriteNow, so the hook has to be told here.
    Persist();
    return kept;
}

WriteHealth Storage::Health() { return TheHealth().Get(); }

// Tests the folder by really writing and syncing `bytes` zero bytes to a temporary file, which is
// removed again whatever the outcome. `error` is set only when the result is not Writable.
FolderCheck Storage::CheckFolder(std::size_t bytes, std::string& error) {
    Flush();
    const std::filesystem::path folder = DataFolder();
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        error = folder.string() + ": " + ErrnoText();
        return FolderCheck::NotWritable;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = folder.string() + " is not a folder";
        return FolderCheck::NotWritable;
    }
    std::string probe = (folder / (".probe" + std::string(TEMP_MARKER) + "XXXXXX")).string();
    int fd = -1;
    const std::string filler(bytes, '\0');
    // Going through RunStep lets an injected error fail the probe just as it fails a save.
    const bool written = RunStep(WriteStep::Open, [&] { return (fd = mkostemp(probe.data(), O_CLOEXEC)) >= 0; }) &&
                         RunStep(WriteStep::Write, [&] { return WriteAll(fd, filler); }) &&
                         RunStep(WriteStep::Sync, [&] { return fsync(fd) == 0; });
    const int saved = errno;
    // No descriptor means that no probe file was created, so there is nothing to remove.
    if (fd >= 0) {
        close(fd);
        unlink(probe.c_str());
    }
    if (written) return FolderCheck::Writable;
    error = folder.string() + ": " + std::strerror(saved);
    // Out of space or over quota gives Full; other errors, such as a denied permission, give
    // NotWritable.
    return IsNoSpace(saved) ? FolderCheck::Full : FolderCheck::NotWritable;
}

void Storage::RemoveStrayTemporaries() {
    Flush();
    std::error_code ec;
    // Names are collected first, because deleting entries while the folder is being listed can
    // affect what the listing returns. The flush above keeps the writer's own temporary files out
    // of the sweep.
    std::vector<std::filesystem::path> strays;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 1 && file[0] == '.' && file.find(TEMP_MARKER) != std::string::npos) {
            strays.push_back(entry.path());
        }
    }
    for (const auto& path : strays) {
        if (unlink(path.c_str()) == 0) {
            Log::Info("Storage: removed " + path.string() + " left by an interrupted save");
        } else {
            Log::Warning("Storage: cannot remove " + path.string() + ": " + ErrnoText());
        }
    }
}

void Storage::SetPersistHook(std::function<void()> hook) {
    // Writes already queued still report to the previous hook.
    Flush();
    TheState().persist = std::move(hook);
}

void Storage::SetFaultInjector(std::function<bool(WriteStep)> injector) {
    // An empty function is passed on as empty; wrapped in the lambda below, it would throw when
    // called.
    if (!injector) return SetErrorInjector({});
    SetErrorInjector([injector = std::move(injector)](WriteStep step) { return injector(step) ? EIO : 0; });
}

void Storage::SetErrorInjector(std::function<int(WriteStep)> injector) {
    // Writes queued earlier finish under the previous injector; the new one applies from the next
    // step on.
    Flush();
    TheState().injector = std::move(injector);
}

namespace {

// Atomic because steps are counted on whichever thread writes, while StepsCounted may be read from
// another.
std::atomic<std::uint64_t> g_stepsCounted{0};

}  // namespace

// Ends the process just before the given step runs, counting from 1. One save has eight steps, so
// 7 stops before the rename: the old file is still in place and the temporary is left over. Two
// files saved together take 26: three writes of eight, the journal's removal and a folder sync.
// Step 0 never matches and only counts. SIGKILL runs no destructors, so nothing is tidied up.
void Storage::KillAtStep(std::uint64_t step) {
    Flush();
    g_stepsCounted.store(0);
    TheState().injector = [step](WriteStep) {
        if (g_stepsCounted.fetch_add(1) + 1 == step) kill(getpid(), SIGKILL);
        // Converts to 0, which means no error, so steps before the chosen one run normally.
        return false;
    };
}

std::uint64_t Storage::StepsCounted() { return g_stepsCounted.load(); }

}  // namespace kagi
