// A full disk through the real game: the first save that fails is told on
// screen, the game plays on, the next save once there is room writes every
// table that failed, and a new process continues from there. The disk fills
// through the storage's fault injector (ENOSPC at every step) in the middle
// of a game and from the start (`--disk full`, with --data-dir: a full
// folder is no reason to stop), and for real on a small tmpfs where the
// machine lets the test mount one (in a mount namespace of its own, so
// nothing reaches the rest of the machine); `disk fill` refuses anything
// larger than a test's own file system.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* FULL_MESSAGE =
    "端末の空き容量が足りません。進行状況はゲーム内に残っていて、空き容量ができると保存されます。";

// Continues the game and finds what disk_full_midgame.txt left saved.
const std::string CONTINUE_AFTER_MIDGAME =
    "press OnClickContinue\n"
    "wait-until GameManager.EnablePlayerInput == true 8\n"
    "wait 2\n"
    "press-label \"閉じる\"\n"
    "wait 1\n"
    "expect ItemsView.ItemIds == [\"i1002\"]\n"
    "expect Popup:Popup.gameObject.activeSelf == false\n";

// The title's notice of a full disk, closed.
const std::string TOLD_AT_TITLE = std::string("wait 0.5\n") +
                                  "expect Popup:Popup.gameObject.activeSelf == true\n"
                                  "expect Popup:Popup.MessageText.text == \"" +
                                  FULL_MESSAGE +
                                  "\"\n"
                                  "press-label \"OK\"\n";

// Warnings and errors of the run other than the ones a failing save gives.
std::string UnexpectedProblems(const std::string& output) {
    std::string found;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        start = end == std::string::npos ? output.size() : end + 1;
        const bool problem = line.starts_with("[warning]") || line.starts_with("[error]");
        const bool expected = line.find("SaveGuard: progress cannot be saved") != std::string::npos ||
                              line.find("Storage: cannot save") != std::string::npos;
        if (problem && !expected) found += line + "\n";
    }
    return found;
}

class DiskFullTest : public ::testing::Test {
protected:
    RunResult Continue(const std::string& lines) {
        WriteFile(temp.path() / "continue.txt", lines);
        return RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" +
                           (temp.path() / "continue.txt").string() + "'",
                       temp.path());
    }
    TempFolder temp;
};

TEST_F(DiskFullTest, FullMidGameIsToldOncePerSpellAndTheNextSaveWritesEveryTableThatFailed) {
    RunResult r = RunWalkthrough("disk_full_midgame.txt", temp.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(UnexpectedProblems(r.output), "") << r.output;
    EXPECT_NE(r.output.find("Storage: cannot save"), std::string::npos) << "the disk was full";

    RunResult next = Continue("wait 0.5\nexpect Popup:Popup.gameObject.activeSelf == false\n" + CONTINUE_AFTER_MIDGAME);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("[warning]"), std::string::npos) << next.output;
}

TEST_F(DiskFullTest, FullAtStartIsToldAtTheTitleAndTheGamePlaysOn) {
    RunResult r = RunWalkthrough("disk_full_at_start.txt", temp.path(), "--disk full");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(UnexpectedProblems(r.output), "") << r.output;

    RunResult next = Continue(
        "wait 0.5\n"
        "expect Popup:Popup.gameObject.activeSelf == false\n"
        "press OnClickContinue\n"
        "wait-until GameManager.EnablePlayerInput == true 8\n"
        "wait 2\n"
        "press-label \"閉じる\"\n"
        "wait 1\n"
        "expect ItemsView.ItemIds == [\"i1008\"]\n");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("[warning]"), std::string::npos) << next.output;
}

// The exit status of a child that could not mount the file system.
constexpr int NO_MOUNT = 77;

// Writes `text` to the file `path` (async-signal-safe: for a forked child).
bool WriteSmall(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// Runs `command` with the shell in a mount namespace of its own, with a
// tmpfs of `size` mounted on `mountPoint`; its exit status, or NO_MOUNT
// when the machine does not let it mount (not root, no user namespaces).
int RunOnTmpfs(const fs::path& mountPoint, const std::string& size, const std::string& command) {
    const std::string uidMap = "0 " + std::to_string(getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(getgid()) + " 1";
    const std::string options = "size=" + size + ",mode=0700";
    const std::string target = mountPoint.string();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(NO_MOUNT);
            WriteSmall("/proc/self/setgroups", "deny");
            if (!WriteSmall("/proc/self/uid_map", uidMap) || !WriteSmall("/proc/self/gid_map", gidMap)) _exit(NO_MOUNT);
        }
        // Nothing mounted here reaches the rest of the machine.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(NO_MOUNT);
        if (mount("tmpfs", target.c_str(), "tmpfs", 0, options.c_str()) != 0) _exit(NO_MOUNT);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DiskFullTest, ASmallFileSystemFilledMidGameAndFullAtTheNextStart) {
    const fs::path mountPoint = temp.path() / "disk";
    fs::create_directory(mountPoint);
    const std::string source(KAGI_SOURCE_DIR);
    // The same walk with the disk really filled instead of the injector.
    std::string walk = ReadFileText(source + "/tests/integration/scripts/disk_full_midgame.txt");
    for (std::size_t at = 0; (at = walk.find("disk full", at)) != std::string::npos;) walk.replace(at, 9, "disk fill");
    WriteFile(temp.path() / "walk.txt", walk);
    // The next start finds the disk full (the filler of `disk fill` is back).
    WriteFile(temp.path() / "continue.txt", TOLD_AT_TITLE + CONTINUE_AFTER_MIDGAME);
    auto run = [&](const std::string& script, const std::string& log) {
        return "XDG_DATA_HOME='" + temp.path().string() + "' SDL_AUDIODRIVER=dummy '" + KAGI_BINARY +
               "' --headless --resources '" + source + "/assets' --data-dir '" + (mountPoint / "kagi").string() +
               "' --script '" + (temp.path() / script).string() + "' >'" + (temp.path() / log).string() + "' 2>&1";
    };
    const std::string filler = (mountPoint / "kagi" / ".disk-filler").string();
    const std::string command = run("walk.txt", "walk.log") + " || exit 1; dd if=/dev/zero of='" + filler +
                                "' bs=4096 2>/dev/null; " + run("continue.txt", "continue.log") + " || exit 2";
    const int status = RunOnTmpfs(mountPoint, "1m", command);
    if (status == NO_MOUNT) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
    const std::string walkLog = ReadFileText(temp.path() / "walk.log");
    const std::string continueLog = ReadFileText(temp.path() / "continue.log");
    ASSERT_EQ(status, 0) << walkLog << "\n----\n" << continueLog;
    EXPECT_NE(walkLog.find("No space left on device"), std::string::npos) << walkLog;
    EXPECT_EQ(UnexpectedProblems(walkLog), "") << walkLog;
    EXPECT_NE(continueLog.find("SaveGuard: progress cannot be saved"), std::string::npos) << continueLog;
}

TEST_F(DiskFullTest, FillRefusesAFileSystemLargerThanATestsOwn) {
    const fs::path mountPoint = temp.path() / "disk";
    fs::create_directory(mountPoint);
    WriteFile(temp.path() / "fill.txt", "disk fill\n");
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(KAGI_BINARY) + "' --headless --resources '" +
                                KAGI_SOURCE_DIR + "/assets' --data-dir '" + (mountPoint / "kagi").string() +
                                "' --script '" + (temp.path() / "fill.txt").string() + "' >'" +
                                (temp.path() / "fill.log").string() + "' 2>&1; test $? -eq 1 && ! test -e '" +
                                (mountPoint / "kagi" / ".disk-filler").string() + "'";
    const int status = RunOnTmpfs(mountPoint, "128m", command);
    if (status == NO_MOUNT) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
    const std::string log = ReadFileText(temp.path() / "fill.log");
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("disk fill fills only a file system of at most 67108864 bytes"), std::string::npos) << log;
}

}  // namespace
}  // namespace kagi::test
