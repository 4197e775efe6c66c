/*
 * Registers two driver commands that let a test count the steps of the storage writes and end the
 * process at a chosen one; a refused call returns a message, an accepted one an empty string.
 */
#include "engine/storage/StorageDriverCommands.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/script/Driver.h"
#include "engine/storage/Storage.h"

namespace kagi {
namespace {

constexpr unsigned long MAX_STEP = 1000000;

}  // namespace

void InstallStorageDriverCommands(Driver& driver) {
    driver.AddCommand("storage-kill-at", [](const std::vector<std::string>& args) -> std::string {
        const std::string usage = "storage-kill-at takes a whole number from 0 to " + std::to_string(MAX_STEP);
        // Seven digits hold MAX_STEP and keep stoul from throwing; the digits-only test refuses
        // "-1" and "5x", which stoul would take.
        if (args.size() != 1 || args[0].empty() || args[0].size() > 7 ||
            args[0].find_first_not_of("0123456789") != std::string::npos) {
            return usage;
        }
        const unsigned long step = std::stoul(args[0]);
        if (step > MAX_STEP) return usage;
        Storage::KillAtStep(step);
        return "";
    });
    driver.AddCommand("storage-steps", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "storage-steps takes nothing";
        Storage::Flush();
        Log::Info("storage steps: " + std::to_string(Storage::StepsCounted()));
        return "";
    });
}

}  // namespace kagi
