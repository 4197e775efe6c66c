/*
 * Adds the `disk` command to the scripted driver, which makes the data folder's disk appear full
 * or really fills it. The command's word is parsed into a mode and handed to SetDiskMode. `full`
 * only installs an error injector in Storage, `fill` writes a real file until no byte fits, and
 * `free` undoes both. A reason text travels back to the driver as the command's result, empty on
 * success.
 */
#include "engine/storage/DiskDriverCommands.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/script/Driver.h"
#include "engine/storage/Storage.h"

namespace kagi {
namespace {

std::string FillerPath() { return (Storage::DataFolder() / std::string(FILLER_NAME)).string(); }

// Writes `fd` full: large blocks first, then single bytes for the last room.
bool WriteUntilFull(int fd) {
    const std::vector<char> block(64 * 1024, '\0');
    // The shrinking sizes use up the remainder: with 5000 bytes left, 4096-byte and then
    // single-byte writes go on where a 64 KiB one no longer fits.
    for (const std::size_t size : {block.size(), std::size_t{4096}, std::size_t{1}}) {
        for (;;) {
            const ssize_t n = write(fd, block.data(), size);
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != ENOSPC && errno != EDQUOT) return false;
            break;
        }
    }
    return true;
}

std::string Fill() {
    Storage::Flush();
    struct statvfs disk {};
    const std::string folder = Storage::DataFolder().string();
    if (statvfs(folder.c_str(), &disk) != 0) return "disk fill: " + folder + ": " + std::strerror(errno);
    // This is the total size, not the free room: 16384 blocks of 4096 bytes make exactly 64 MiB,
    // which is still accepted.
    const std::uint64_t size = static_cast<std::uint64_t>(disk.f_blocks) * disk.f_frsize;
    if (size > MAX_FILL_BYTES) {
        return "disk fill fills only a file system of at most " + std::to_string(MAX_FILL_BYTES) + " bytes; " + folder +
               " is on one of " + std::to_string(size);
    }
    const std::string filler = FillerPath();
    // Appending lets a second fill go on from an existing filler instead of overwriting its start.
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return "disk fill: " + filler + ": " + std::strerror(errno);
    const bool full = WriteUntilFull(fd);
    // Saved here because fsync and close may change errno.
    const int error = errno;
    fsync(fd);
    close(fd);
    if (!full) return "disk fill: " + filler + ": " + std::strerror(error);
    Log::Info("disk: " + folder + " is full");
    return "";
}

std::string Free() {
    Storage::SetErrorInjector({});
    const std::string filler = FillerPath();
    // A missing filler is no failure, so `free` also works after `full` or when nothing was
    // filled.
    if (unlink(filler.c_str()) != 0 && errno != ENOENT) return "disk free: " + filler + ": " + std::strerror(errno);
    Log::Info("disk: there is room again");
    return "";
}

}  // namespace

bool ParseDiskMode(std::string_view word, DiskMode& mode) {
    if (word == "full") mode = DiskMode::Full;
    else if (word == "fill") mode = DiskMode::Fill;
    else if (word == "free") mode = DiskMode::Free;
    else return false;
    return true;
}

std::string SetDiskMode(DiskMode mode) {
    switch (mode) {
        case DiskMode::Full:
            Storage::SetErrorInjector([](WriteStep) { return ENOSPC; });
            Log::Info("disk: every write fails with no space left");
            return "";
        case DiskMode::Fill: return Fill();
        case DiskMode::Free: return Free();
    }
    return "";
}

void InstallDiskDriverCommands(Driver& driver) {
    driver.AddCommand("disk", [](const std::vector<std::string>& args) -> std::string {
        DiskMode mode{};
        if (args.size() != 1 || !ParseDiskMode(args[0], mode)) return "disk takes full, fill or free";
        return SetDiskMode(mode);
    });
}

}  // namespace kagi
