#pragma once
// Stand-ins for a disk that fills up, for tests and scripted runs:
//
//   disk full     every step of every write fails with ENOSPC (the storage's
//                 fault injector), from now on
//   disk fill     fills the data folder's file system with the file
//                 FILLER_NAME in the data folder until nothing more fits: a
//                 disk really full. Refused on a file system larger than
//                 MAX_FILL_BYTES (a small one mounted for a test, never the
//                 player's disk)
//   disk free     removes the injector and the filler: there is room again
//
// The option `--disk full` of the program sets the first from the start,
// so that the check of the data folder at start finds the disk full.

#include <cstdint>
#include <string>
#include <string_view>

namespace kagi {

class Driver;

/// What `disk` stands in for.
enum class DiskMode { Full, Fill, Free };

/// Name of the file `disk fill` writes in the data folder.
inline constexpr std::string_view FILLER_NAME = ".disk-filler";
/// Largest file system `disk fill` fills, bytes.
inline constexpr std::uint64_t MAX_FILL_BYTES = 64ull * 1024 * 1024;

/// The mode named "full", "fill" or "free"; false for any other word.
bool ParseDiskMode(std::string_view word, DiskMode& mode);
/// Puts the disk in `mode`; "" on success, else why not.
std::string SetDiskMode(DiskMode mode);
/// Adds `disk full|fill|free` to `driver`.
void InstallDiskDriverCommands(Driver& driver);

}  // namespace kagi
