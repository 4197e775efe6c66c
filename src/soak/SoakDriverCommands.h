#pragma once
// The driver's soak command:
//
//   soak FRAMES SEED [frame|free|mixed]
//
// plays the real game with the random player (SoakPlayer) for FRAMES frames
// (1 to Driver::MAX_FRAMES) from SEED (a whole number), checking every frame
// (SoakMonitor); the ad reporting is frame, free or, by default, mixed. It
// prints its figures and passes when every check held; otherwise it fails
// with the first failure, after printing the last actions. The game's log
// is not echoed while it runs.

namespace kagi {

class Driver;
class Engine;

/// Adds `soak` to `driver`, playing `engine`.
void InstallSoakDriverCommands(Driver& driver, Engine& engine);

}  // namespace kagi
