#pragma once
// The driver's storage commands, for tests that end the game in the middle
// of its saves:
//
//   storage-kill-at N    the process ends by SIGKILL just before the Nth
//                        step (1 to 1000000) of the storage writes from now
//                        on (Storage::KillAtStep); 0 only counts the steps
//   storage-steps        logs "storage steps: N", the steps taken since the
//                        last storage-kill-at (queued writes waited for)

namespace kagi {

class Driver;

/// Adds `storage-kill-at` and `storage-steps` to `driver`.
void InstallStorageDriverCommands(Driver& driver);

}  // namespace kagi
