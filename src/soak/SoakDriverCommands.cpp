/*
 * Registers a command that checks its arguments, plays a whole soak before returning, and prints
 * the report. Bad arguments return a message before anything runs; after a run, an empty result
 * means success. The command keeps references to the driver and engine, so both must outlive it.
 */
#include "soak/SoakDriverCommands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/script/Driver.h"
#include "engine/text/NumberText.h"
#include "soak/SoakPlayer.h"

namespace kagi {
namespace {

constexpr const char* USAGE = "usage: soak FRAMES SEED [frame|free|mixed]";

// A whole number of at most `digits` digits.
bool ParseWhole(const std::string& text, std::size_t digits, unsigned long long& out) {
    // The digit limit keeps values in range: the largest 19-digit number is still below the 64-bit
    // unsigned maximum of about 1.8 * 10^19.
    return text.size() <= digits && NumberText::Parse(text, out);
}

}  // namespace

void InstallSoakDriverCommands(Driver& driver, Engine& engine) {
    driver.AddCommand("soak", [&driver, &engine](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2 && args.size() != 3) return USAGE;
        unsigned long long frames = 0;
        unsigned long long seed = 0;
        if (!ParseWhole(args[0], 7, frames) || frames < 1 ||
            frames > static_cast<unsigned long long>(Driver::MAX_FRAMES)) {
            return "FRAMES must be a whole number from 1 to " +
                   std::to_string(static_cast<long long>(Driver::MAX_FRAMES));
        }
        if (!ParseWhole(args[1], 19, seed)) return "SEED must be a whole number of at most 19 digits";
        SoakOptions options;
        options.frames = static_cast<long long>(frames);
        options.seed = seed;
        if (args.size() == 3) {
            // With only two arguments, the reporting option keeps its default from SoakOptions.
            if (!EnumFromWord(args[2], options.reporting)) return USAGE;
        }
        std::printf("soak: seed %llu, %llu frames\n", seed, frames);
        // Flushed before the run, so the seed needed to repeat it is already out if the process
        // dies midway.
        std::fflush(stdout);
        Log::SetEcho(false);
        SoakPlayer player(engine, driver, options);
        const SoakResult result = player.Run();
        Log::SetEcho(true);
        const std::string report = SoakPlayer::Describe(options, result);
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
        return result.failure.empty() ? "" : "the soak failed: " + result.failure;
    });
}

}  // namespace kagi
