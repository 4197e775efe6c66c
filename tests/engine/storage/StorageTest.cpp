// The data folder and the crash-safe write: where the folder is, what a
// write leaves behind when a step fails or the process dies at that step,
// what the writes came to (the errno, the names still failing), the check
// of the folder at start, and the sweep of stray temporary files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "engine/storage/WriteJournal.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

// The order here is the order in which a write goes through its steps. StepName indexes its own
// table by the enumerator's value, so the enum, this array and that table have to stay in the same
// order.
const WriteStep ALL_STEPS[] = {WriteStep::Open,  WriteStep::Write,  WriteStep::Flush,  WriteStep::Sync,
                               WriteStep::Close, WriteStep::Backup, WriteStep::Rename, WriteStep::SyncFolder};

// Storage keeps its folder and injectors in static state, so tests in one process share them. Each
// test therefore gets a fresh root folder and both ends of the fixture put that state back.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string, and base holds the real path only after the call.
        std::string base = (fs::temp_directory_path() / "kagi-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        root_ = base;
        // The data folder is a child of root_, not root_ itself. Tests can then place siblings
        // such as "xdg", "home" or "other" beside it, and removing root_ takes them all.
        Storage::SetDataFolder(root_ / "data");
        Storage::SetFaultInjector({});
    }

    // Runs even when an ASSERT ended the test early, so a fault set by a failing test does not
    // reach the next one. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        Storage::SetFaultInjector({});
        Storage::SetDataFolder({});
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Goes to the disk with a plain stream instead of Storage::ReadText, so the bytes checked do
    // not depend on the code under test. The "<absent>" marker tells a missing file from an empty
    // one.
    std::string Read(const std::string& name) const {
        std::ifstream in(Storage::DataFolder() / name, std::ios::binary);
        if (!in) return "<absent>";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Lists hidden entries too, so a leftover temporary file, whose name starts with a dot, makes
    // a comparison with the expected set fail.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Storage::DataFolder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Puts bytes under a name without the crash-safe write, so no backup is made and no step is
    // counted or injected. The stream is a temporary object: it is flushed and closed at the end
    // of the statement, before the caller goes on.
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(Storage::DataFolder() / name, std::ios::binary) << bytes;
    }

    static mode_t Mode(const fs::path& path) {
        // Zeroed first, so a failed stat reports the failure and then returns mode 0 instead of
        // stray memory.
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        // The mask drops the file type bits and keeps the permissions together with setuid, setgid
        // and sticky. An unexpected special bit therefore also fails a comparison with 0700 or
        // 0600.
        return info.st_mode & 07777;
    }

    fs::path root_;
};

// Restores an environment variable when it goes out of scope.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied because a later setenv or unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* value = std::getenv(name)) old_ = value;
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that was not set before is removed, not set to an empty text, since the
            // two are different states.
            unsetenv(name_);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the guard; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty path given to SetDataFolder drops the explicit folder, so the next DataFolder call
// works it out from the environment again. The cases go by precedence: XDG_DATA_HOME when
// absolute, else HOME with .local/share. The guards restore both variables before TearDown runs.
TEST_F(StorageTest, DataFolderComesFromTheEnvironmentOwnerOnly) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    EXPECT_EQ(Mode(Storage::DataFolder()), 0700u);

    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    Storage::SetDataFolder({});
    EXPECT_EQ(Storage::DataFolder(), root_ / "xdg" / "kagi");
    EXPECT_EQ(Mode(root_ / "xdg" / "kagi"), 0700u);

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (root_ / "home").c_str(), 1);
    Storage::SetDataFolder({});
    EXPECT_EQ(Storage::DataFolder(), root_ / "home" / ".local/share/kagi");
    EXPECT_EQ(Mode(root_ / "home" / ".local/share/kagi"), 0700u);
    // The parents made on the way are owner-only as well, not just the last folder.
    EXPECT_EQ(Mode(root_ / "home" / ".local"), 0700u);

    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    Storage::SetDataFolder({});
    EXPECT_EQ(Storage::DataFolder(), root_ / "home" / ".local/share/kagi");
}

TEST_F(StorageTest, WriteKeepsThePreviousFileAsBackup) {
    EXPECT_FALSE(Storage::Exists("Event"));
    EXPECT_EQ(Storage::ReadText("Event"), std::nullopt);

    ASSERT_TRUE(Storage::WriteText("Event", "one"));
    // The first write has nothing to back up, so no Event.bak may appear.
    EXPECT_EQ(Names(), std::set<std::string>{"Event"});
    ASSERT_TRUE(Storage::WriteText("Event", "two"));
    // The length is given because the text ends in a zero byte, which a plain literal would lose.
    // Contents have to survive by size, not up to a terminator.
    ASSERT_TRUE(Storage::WriteText("Event", std::string("three\0", 6)));

    EXPECT_TRUE(Storage::Exists("Event"));
    EXPECT_EQ(Storage::ReadText("Event"), std::string("three\0", 6));
    // The backup is one generation deep: "one" went to Event.bak with the second write and was
    // replaced by "two" with the third.
    EXPECT_EQ(Read("Event.bak"), "two");
    EXPECT_EQ(Names(), (std::set<std::string>{"Event", "Event.bak"}));
    EXPECT_EQ(Mode(Storage::DataFolder() / "Event"), 0600u);
}

TEST_F(StorageTest, KeepAsideNumbersCopiesAndKeepsTheNewestFew) {
    // A copy with no number counts as older than the numbered ones, so it is among those dropped:
    // it is missing from the expected set below.
    WriteRaw("Item.corrupt", "from an older version");
    for (int i = 1; i <= Storage::KEEP_CORRUPT + 2; ++i) {
        // KeepAside moves the file away, so each round writes Item as a new file. That is why no
        // Item.bak turns up in the final listing.
        ASSERT_TRUE(Storage::WriteText("Item", "damage " + std::to_string(i)));
        EXPECT_EQ(Storage::KeepAside("Item"), "Item.corrupt." + std::to_string(i));
    }
    EXPECT_FALSE(Storage::Exists("Item"));
    std::set<std::string> expected;
    // With a limit of 5, copies 1 to 7 are made and 3 to 7 remain. Numbers keep growing and are
    // not reused after the oldest copies are deleted.
    for (int i = 3; i <= Storage::KEEP_CORRUPT + 2; ++i) expected.insert("Item.corrupt." + std::to_string(i));
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Read("Item.corrupt.7"), "damage 7");
    // The log is shared by the whole process. Taking the count first limits the search to messages
    // written after this point.
    const std::size_t mark = Log::Count();
    EXPECT_EQ(Storage::KeepAside("Item"), std::nullopt);
    EXPECT_TRUE(Log::ContainsSince(mark, "cannot move"));
}

TEST_F(StorageTest, EntriesThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    // Opening a FIFO to read normally blocks until a writer opens it, and no writer ever comes
    // here. A read that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((Storage::DataFolder() / "Event").c_str(), 0600), 0);
    fs::create_directory(Storage::DataFolder() / "Item");
    const std::size_t mark = Log::Count();
    EXPECT_EQ(Storage::ReadText("Event"), std::nullopt);
    EXPECT_EQ(Storage::ReadText("Item"), std::nullopt);
    EXPECT_TRUE(Log::ContainsSince(mark, "Event: not a regular file"));
    EXPECT_TRUE(Log::ContainsSince(mark, "Item: a folder, not a file"));
}

TEST_F(StorageTest, WriteWithoutBackupLeavesTheBackupAsItWas) {
    ASSERT_TRUE(Storage::WriteText("Event", "good"));
    ASSERT_TRUE(Storage::WriteText("Event", "damaged"));
    // Event holds "damaged" at this point and Event.bak holds "good". Keeping a backup now would
    // replace the last good copy with the damaged one, which is what Skip prevents.
    ASSERT_TRUE(Storage::WriteText("Event", "recovered", BackupPolicy::Skip));
    EXPECT_EQ(Read("Event.bak"), "good");
    EXPECT_EQ(Read("Event"), "recovered");
}

TEST_F(StorageTest, QueuedWritesLandInTheOrderQueuedAndReadsWaitForThem) {
    ASSERT_TRUE(Storage::WriteText("Item", "zero"));
    const std::uint64_t before = Storage::WriteCount();
    Storage::QueueWrite("Item", "one");
    Storage::QueueWrite("Event", "one");
    Storage::QueueWrite("Item", "two");
    // Skip on the second Event write is why no Event.bak is expected at the end: the first one
    // created the file and this one leaves the backup alone.
    Storage::QueueWrite("Event", "two", BackupPolicy::Skip);
    // A read sees the last write asked for; none was merged or dropped.
    EXPECT_EQ(Storage::ReadText("Item"), "two");
    // The read of Item has to wait for the whole queue, including the Event write queued after the
    // last Item write, for this to be zero.
    EXPECT_EQ(Storage::PendingWrites(), 0u);
    EXPECT_EQ(Storage::WriteCount(), before + 4);
    // Proof that the queued "one" really reached the disk: it can only become the backup if it was
    // written before "two" replaced it.
    EXPECT_EQ(Read("Item.bak"), "one");
    EXPECT_EQ(Read("Event"), "two");
    EXPECT_EQ(Names(), (std::set<std::string>{"Event", "Item", "Item.bak"}));
}

TEST_F(StorageTest, AFailedQueuedWriteKeepsTheOldFileAndTheLaterOnesStillRun) {
    ASSERT_TRUE(Storage::WriteText("Event", "good"));
    int syncs = 0;
    // The counter goes up only at Sync steps, because && stops early at the others, so just the
    // first Sync after this point fails. The hook refers to a local variable, so both queued
    // writes are flushed while it is still alive.
    Storage::SetFaultInjector([&syncs](WriteStep step) { return step == WriteStep::Sync && ++syncs == 1; });
    const std::size_t mark = Log::Count();
    Storage::QueueWrite("Event", "lost");
    Storage::Flush();
    EXPECT_EQ(Read("Event"), "good");
    EXPECT_TRUE(Log::ContainsSince(mark, "fsync failed"));
    Storage::QueueWrite("Event", "later");
    Storage::Flush();
    EXPECT_EQ(Read("Event"), "later");
    // The failed write of "lost" left no trace in the backup either: "later" replaced "good"
    // directly.
    EXPECT_EQ(Read("Event.bak"), "good");
    EXPECT_EQ(Names(), (std::set<std::string>{"Event", "Event.bak"}));
}

TEST_F(StorageTest, HealthKeepsTheErrorAndTheNamesWhoseLastWriteFailed) {
    // The counts run on through the process and may already hold writes of earlier tests, so later
    // checks compare with this snapshot. The list of failing names starts empty for a newly set
    // folder.
    const WriteHealth before = Storage::Health();
    EXPECT_EQ(before.failing, std::vector<std::string>{});
    Storage::SetErrorInjector([](WriteStep step) { return step == WriteStep::Write ? ENOSPC : 0; });
    const std::size_t mark = Log::Count();
    EXPECT_FALSE(Storage::WriteText("Event", "events"));
    EXPECT_TRUE(Log::ContainsSince(mark, "write failed: No space left on device"));
    Storage::QueueWrite("Item", "items");
    Storage::QueueWrite("Event", "events again");
    Storage::Flush();
    WriteHealth health = Storage::Health();
    // Three failures: Event written directly, then Item and Event from the queue. Direct and
    // queued writes share the same counters, while Event is listed once and keeps its first place.
    EXPECT_EQ(health.failed, before.failed + 3);
    EXPECT_EQ(health.failing, (std::vector<std::string>{"Event", "Item"})) << "each name once, in the order it failed";
    EXPECT_EQ(health.lastError, ENOSPC);
    EXPECT_EQ(Names(), std::set<std::string>{}) << "no temporary file is left";

    // The hook of yes or no fails a step with EIO.
    Storage::SetFaultInjector([](WriteStep step) { return step == WriteStep::Rename; });
    EXPECT_FALSE(Storage::WriteText("Settings", "settings"));
    // EIO also shows that the yes-or-no hook took the place of the errno hook. Had that one
    // stayed, the write would have stopped at the Write step with ENOSPC before reaching the
    // rename.
    EXPECT_EQ(Storage::Health().lastError, EIO);

    Storage::SetFaultInjector({});
    ASSERT_TRUE(Storage::WriteText("Item", "items"));
    health = Storage::Health();
    EXPECT_EQ(health.succeeded, before.succeeded + 1);
    // A successful write takes its own name off the list and no other: Item is gone, while Event
    // and Settings wait for a good write of their own.
    EXPECT_EQ(health.failing, (std::vector<std::string>{"Event", "Settings"}));

    // Another folder: the failures of this one are not its business.
    Storage::SetDataFolder(root_ / "other");
    EXPECT_EQ(Storage::Health().failing, std::vector<std::string>{});
}

// The errno decides the verdict, not the step it came from. ENOSPC at Write means Full while EIO
// at the same step means NotWritable, and ENOSPC gives Full at Open as well. EDQUOT counts as a
// full disk too.
TEST_F(StorageTest, CheckFolderTellsAFullDiskFromAFolderThatTakesNoFile) {
    struct Case {
        const char* what;
        WriteStep step;
        int error;  // 0: no fault
        FolderCheck expected;
    };
    const Case cases[] = {
        {"room", WriteStep::Write, 0, FolderCheck::Writable},
        {"no room for the bytes", WriteStep::Write, ENOSPC, FolderCheck::Full},
        {"no room for the file", WriteStep::Open, ENOSPC, FolderCheck::Full},
        {"quota used up at the sync", WriteStep::Sync, EDQUOT, FolderCheck::Full},
        {"read-only", WriteStep::Open, EROFS, FolderCheck::NotWritable},
        {"input/output error", WriteStep::Write, EIO, FolderCheck::NotWritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case is captured by value, so the stored hook does not depend on the loop variable.
        // With error 0 it returns 0 at every step, which is the run without a fault.
        Storage::SetErrorInjector([c](WriteStep step) { return step == c.step ? c.error : 0; });
        std::string why;
        EXPECT_EQ(Storage::CheckFolder(64 * 1024, why), c.expected);
        // The reason is filled in exactly when the folder is not writable as asked, so an empty
        // text and Writable always go together.
        EXPECT_EQ(why.empty(), c.expected == FolderCheck::Writable) << why;
        EXPECT_EQ(Names(), std::set<std::string>{}) << "the probe is deleted";
    }
    // The injector is taken out so that the next failure comes from the path itself.
    Storage::SetErrorInjector({});
    // The folder would be below a file: it can never be made.
    std::ofstream(root_ / "file") << "x";
    Storage::SetDataFolder(root_ / "file" / "data");
    std::string why;
    EXPECT_EQ(Storage::CheckFolder(0, why), FolderCheck::NotWritable);
    // The reason has to name the path, so that whoever reads it can tell which folder was meant.
    EXPECT_NE(why.find("file"), std::string::npos) << why;
}

// Files written together: a process killed (SIGKILL, by the injector's kill
// mode) at every step of the write leaves, once the next start has finished
// the journal and swept, both files old or both new, and nothing else.
TEST_F(StorageTest, FilesWrittenTogetherAreAllOldOrAllNewWhereverTheProcessIsKilled) {
    // An ASSERT inside a lambda leaves only the lambda. If one of these writes failed, the test
    // would be marked as failed but would still go on.
    auto writeOld = [] {
        ASSERT_TRUE(Storage::WriteText("Event", "old events"));
        ASSERT_TRUE(Storage::WriteText("Item", "old items"));
    };
    auto together = [] {
        return Storage::WriteTogether(
            {{"Event", "new events", BackupPolicy::Keep}, {"Item", "new items", BackupPolicy::Keep}});
    };
    writeOld();
    // Steps are numbered from 1, so 0 kills at none of them and the write runs through while it is
    // counted. The count starts here: the steps of writeOld just before are not in it.
    Storage::KillAtStep(0);
    ASSERT_TRUE(together());
    const std::uint64_t steps = Storage::StepsCounted();
    // The sum is 3 * 8 + 2 = 26: the journal, Event and Item each go through the eight steps of
    // ALL_STEPS, then the journal is deleted and the folder synced.
    EXPECT_EQ(steps, 3u * 8u + 2u) << "three crash-safe writes, the removal and its folder sync";
    std::set<std::string> seen;
    for (std::uint64_t step = 1; step <= steps; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        std::error_code ec;
        // Every round starts from an empty folder. A journal, backup or temporary file of the
        // round before would otherwise take part in the result of this one.
        fs::remove_all(Storage::DataFolder(), ec);
        Storage::SetDataFolder(root_ / "data");
        writeOld();
        // The kill is armed only in the child, so the parent's own injection state stays untouched
        // and it can play the part of the next start.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Storage::KillAtStep(step);
            together();
            // Reached only if the kill did not happen, which the parent then sees as a normal
            // exit. _exit skips destructors and the rest of the test run, which must not happen a
            // second time in the child.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
        const std::size_t mark = Log::Count();
        // The order a start uses: first the journal is completed, then the stray temporary files
        // are swept.
        Storage::FinishInterruptedWrite();
        Storage::RemoveStrayTemporaries();
        const bool isNew = Read("Event") == "new events";
        // If Event is not new it must be exactly the old text, so a missing or half-written file
        // fails here. Item then has to agree with the same verdict, which is the all-or-nothing
        // rule.
        EXPECT_EQ(Read("Event"), isNew ? "new events" : "old events");
        EXPECT_EQ(Read("Item"), isNew ? "new items" : "old items");
        std::set<std::string> names = Names();
        // Whether a backup exists depends on how far the write came, so both names are taken out
        // before the strict comparison.
        names.erase("Event.bak");
        names.erase("Item.bak");
        EXPECT_EQ(names, (std::set<std::string>{"Event", "Item"}));
        // The journal goes through the crash-safe write as well, so a kill never leaves a partly
        // written one under its final name.
        EXPECT_FALSE(Log::ContainsSince(mark, "damaged"));
        seen.insert(isNew ? "new" : "old");
    }
    // Both outcomes have to occur over the rounds. A loop in which the kill always fell before the
    // journal was in place would otherwise pass without testing the recovery.
    EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
}

TEST_F(StorageTest, AJournalFinishesAtStartAndADamagedOneIsKeptAsideWithTheFilesAsTheyWere) {
    const std::vector<FileWrite> files = {{"Event", "new events", BackupPolicy::Keep},
                                          {"Item", std::string("a\nb\0c", 5), BackupPolicy::Skip}};
    // The second file holds a line feed and a zero byte on purpose: decoding has to go by the byte
    // count, as neither can serve as an end mark.
    const std::string journal = WriteJournal::Encode(files);
    const auto decoded = WriteJournal::Decode(journal);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[1].bytes, files[1].bytes);
    EXPECT_EQ((*decoded)[1].backup, BackupPolicy::Skip);
    // Unsound: cut anywhere, a count changed, bytes after the end.
    for (std::size_t cut = 0; cut < journal.size(); ++cut) {
        EXPECT_FALSE(WriteJournal::Decode(journal.substr(0, cut))) << "cut at " << cut;
    }
    std::string miscounted = journal;
    // "new events" is 10 bytes long, so " 10\n" is its count in the journal. Raising it to 11
    // makes the count disagree with the bytes that follow.
    miscounted.replace(miscounted.find(" 10\n"), 4, " 11\n");
    EXPECT_FALSE(WriteJournal::Decode(miscounted));
    EXPECT_FALSE(WriteJournal::Decode(journal + "x"));

    ASSERT_TRUE(Storage::WriteText("Event", "old events"));
    // Stands for a process that died after the journal was complete and before any of the files
    // was written.
    WriteRaw("Journal", journal);
    Storage::FinishInterruptedWrite();
    EXPECT_EQ(Read("Event"), "new events");
    EXPECT_EQ(Read("Item"), files[1].bytes);
    // The backup policy travels with the journal: Event was stored with Keep, so finishing the
    // write still saves the old contents.
    EXPECT_EQ(Read("Event.bak"), "old events");
    EXPECT_EQ(Names().count("Journal"), 0u);

    // With the last three bytes gone the journal cannot be decoded. It is moved to a numbered copy
    // and none of its files is applied, so Event keeps its contents and the next start does not
    // meet the same journal again.
    WriteRaw("Journal", journal.substr(0, journal.size() - 3));
    const std::size_t mark = Log::Count();
    Storage::FinishInterruptedWrite();
    EXPECT_TRUE(Log::ContainsSince(mark, "Journal is damaged"));
    EXPECT_EQ(Read("Event"), "new events");
    EXPECT_EQ(Names().count("Journal"), 0u);
    EXPECT_EQ(Names().count("Journal.corrupt.1"), 1u);
}

TEST_F(StorageTest, AFailedJournalWritesNoFileAndAFailureAfterItLeavesTheJournalForTheNextStart) {
    ASSERT_TRUE(Storage::WriteText("Event", "old events"));
    // Every Open fails, and the first one belongs to the journal. Without a journal no file may be
    // touched, because a half-done set could not be completed later.
    Storage::SetFaultInjector([](WriteStep step) { return step == WriteStep::Open; });
    EXPECT_FALSE(Storage::WriteTogether({{"Event", "new events", BackupPolicy::Keep}}));
    EXPECT_EQ(Read("Event"), "old events");
    EXPECT_EQ(Names().count("Journal"), 0u);

    int opens = 0;
    // The first Open is the journal's and the second is Event's, so the journal is on disk when
    // the write of the file fails.
    Storage::SetFaultInjector([&opens](WriteStep step) { return step == WriteStep::Open && ++opens == 2; });
    EXPECT_FALSE(Storage::WriteTogether({{"Event", "new events", BackupPolicy::Keep}}));
    EXPECT_EQ(Read("Event"), "old events");
    EXPECT_EQ(Names().count("Journal"), 1u);
    Storage::SetFaultInjector({});
    // A false result from WriteTogether does not mean the data is dropped: once the journal is in
    // place, the next start completes the write.
    Storage::FinishInterruptedWrite();
    EXPECT_EQ(Read("Event"), "new events");
    EXPECT_EQ(Names().count("Journal"), 0u);
}

TEST_F(StorageTest, KeepCopyNumbersCopiesOfItsKindApartFromDamagedOnes) {
    ASSERT_TRUE(Storage::WriteText("Event", "v1"));
    ASSERT_EQ(Storage::KeepAside("Event"), "Event.corrupt.1");
    ASSERT_TRUE(Storage::WriteText("Event", "v2"));
    // KeepCopy copies while KeepAside moves, so Event stays in place and can be copied again under
    // the next number.
    EXPECT_EQ(Storage::KeepCopy("Event", "old"), "Event.old.1");
    EXPECT_EQ(Storage::KeepCopy("Event", "old"), "Event.old.2");
    EXPECT_EQ(Read("Event"), "v2") << "the file itself stays";
    EXPECT_EQ(Read("Event.old.1"), "v2");
    // Together with the two copies above this makes KEEP_CORRUPT + 2. With a limit of 5 that is 7
    // copies, of which 3 to 7 stay. The damaged copy is of another kind and does not count towards
    // this limit.
    for (int i = 0; i < Storage::KEEP_CORRUPT; ++i) Storage::KeepCopy("Event", "old");
    EXPECT_EQ(Names().count("Event.old.1"), 0u);
    EXPECT_EQ(Names().count("Event.old.7"), 1u);
    EXPECT_EQ(Names().count("Event.corrupt.1"), 1u);
}

// Each test body below runs once for every entry of ALL_STEPS, with GetParam giving the step that
// fails or at which the process dies.
class StorageStepTest : public StorageTest, public ::testing::WithParamInterface<WriteStep> {
protected:
    // Steps up to the rename leave the old file; after it the new one.
    bool NewFileExpected() const { return GetParam() == WriteStep::SyncFolder; }
};

TEST_P(StorageStepTest, FailedStepKeepsOldFileAndLeavesNoTemporary) {
    ASSERT_TRUE(Storage::WriteText("Event", "old table"));
    ASSERT_TRUE(Storage::WriteText("Event", "older table"));  // gives a backup
    ASSERT_TRUE(Storage::WriteText("Event", "old table"));
    const WriteStep failing = GetParam();
    Storage::SetFaultInjector([failing](WriteStep step) { return step == failing; });
    const std::size_t mark = Log::Count();

    EXPECT_FALSE(Storage::WriteText("Event", "new table"));
    EXPECT_EQ(Read("Event"), NewFileExpected() ? "new table" : "old table");
    // The backup is replaced at the Backup step, before the rename. A failed rename therefore
    // leaves Event and Event.bak both holding "old table", while a fault at Backup or earlier
    // leaves the previous backup.
    EXPECT_EQ(Read("Event.bak"), NewFileExpected() || failing == WriteStep::Rename ? "old table" : "older table");
    EXPECT_EQ(Names(), (std::set<std::string>{"Event", "Event.bak"}));
    EXPECT_TRUE(Log::ContainsSince(mark, "Event"));

    // The first save of a table: no file, or the whole new one.
    EXPECT_FALSE(Storage::WriteText("Item", "items"));
    EXPECT_EQ(Read("Item"), NewFileExpected() ? "items" : "<absent>");
    // With no Item on disk there is nothing to back up, yet a fault at the Backup step still fails
    // this first write: the step is taken either way.
    EXPECT_EQ(Names().count("Item.bak"), 0u);

    Storage::SetFaultInjector({});
    // A failed write leaves nothing behind that would block the next one.
    EXPECT_TRUE(Storage::WriteText("Event", "next table"));
    EXPECT_EQ(Read("Event"), "next table");
}

// The process dies at a step: what is on disk is the old or the new file,
// whole, and the sweep at the next start removes what the write left.
TEST_P(StorageStepTest, CrashAtStepLeavesOldOrNewAndSweepCleansUp) {
    ASSERT_TRUE(Storage::WriteText("Event", "old table"));
    const WriteStep crashing = GetParam();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Storage::SetFaultInjector([crashing](WriteStep step) {
            // The hook runs before its step takes effect: dying at Open leaves no temporary file,
            // and dying at Rename leaves the old one in place. Exit code 0 means the step was
            // reached; a write that gets past it ends with 1 below.
            if (step == crashing) _exit(0);
            return false;
        });
        Storage::WriteText("Event", "new table");
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write never reached the step";

    EXPECT_EQ(Read("Event"), NewFileExpected() ? "new table" : "old table");
    // Counts what is there beyond Event and, if present, its backup. Anything more is a temporary
    // file.
    const bool tempLeft = Names().size() > (Names().count("Event.bak") + 1u);
    // At Open the temporary file does not exist yet, and at SyncFolder it has already been renamed
    // to Event. At the steps between, it is still lying in the folder.
    const bool tempExpected = crashing != WriteStep::Open && crashing != WriteStep::SyncFolder;
    EXPECT_EQ(tempLeft, tempExpected);

    Storage::RemoveStrayTemporaries();
    std::set<std::string> names = Names();
    names.erase("Event.bak");
    EXPECT_EQ(names, std::set<std::string>{"Event"});
    // A backup exists only if the process got far enough to make one, but when it exists it has to
    // be whole.
    if (Storage::Exists("Event.bak")) {
        EXPECT_EQ(Read("Event.bak"), "old table");
    }
}

std::string StepName(const ::testing::TestParamInfo<WriteStep>& info) {
    static const char* const names[] = {"Open", "Write", "Flush", "Sync", "Close", "Backup", "Rename", "SyncFolder"};
    // The value is used as an index without a check, so a step added to the enum needs an entry
    // here too. GoogleTest also requires these names to be unique and made of letters, digits or
    // underscores.
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Steps, StorageStepTest, ::testing::ValuesIn(ALL_STEPS), StepName);

TEST_F(StorageTest, SweepRemovesOnlyStrayTemporaries) {
    ASSERT_TRUE(Storage::WriteText("Event", "table"));
    // The first two names have both marks of a temporary file, a leading dot and ".kagi-tmp."
    // inside, and are removed. The other two have only one mark each and must stay.
    for (const char* name : {".Event.kagi-tmp.Ab12Cd", ".Item.kagi-tmp.bak", ".keep", "notes.kagi-tmp.x"}) {
        std::ofstream(Storage::DataFolder() / name) << "x";
    }
    Storage::RemoveStrayTemporaries();
    EXPECT_EQ(Names(), (std::set<std::string>{"Event", ".keep", "notes.kagi-tmp.x"}));
}

}  // namespace
}  // namespace kagi
