// The whole stage under SIGKILL: the playthrough, and then a new game over its
// progress (the start-over question answered "はい"), runs in a child process
// that is killed at random moments; after each kill every saved table reads
// strictly without damage and the content check's solver, searching from the
// saved state (`--check-content --from-saved`), finds the game clear still
// within reach and no stuck state ahead. KAGI_STAGE_KILLS sets the number of
// kills (CI: 300), KAGI_STAGE_SEED the seed of the moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlaySections.h"
#include "ProcessRunner.h"

namespace kagi::test {
namespace {

#if defined(KAGI_TEST_SANITIZED)
constexpr int DEFAULT_KILLS = 3;  // a sanitizer's run and check take 15 to 30 times as long
#else
constexpr int DEFAULT_KILLS = 20;
#endif
constexpr unsigned DEFAULT_SEED = 20261224;

// The playthrough followed by the start over, as one script in `folder`.
std::filesystem::path WriteScript(const std::filesystem::path& folder) {
    const std::string scripts = std::string(KAGI_SOURCE_DIR) + "/tests/integration/scripts/";
    const std::filesystem::path file = folder / "stage_and_start_over.txt";
    WriteFile(file,
              ReadFileText(scripts + "stage_playthrough.txt") + "\n" + ReadFileText(scripts + "stage_start_over.txt"));
    return file;
}

// "N events done" of the check's summary; -1 when it says none.
int EventsDone(const std::string& output) {
    const auto at = output.find("from the saved state (");
    if (at == std::string::npos) return -1;
    return std::atoi(output.c_str() + at + std::string("from the saved state (").size());
}

TEST(StageCrash, EveryKillLeavesTablesThatLoadAndAGameThatCanBeFinished) {
    const auto kills = static_cast<int>(EnvNumber("KAGI_STAGE_KILLS", DEFAULT_KILLS));
    std::mt19937 random(static_cast<unsigned>(EnvNumber("KAGI_STAGE_SEED", DEFAULT_SEED)));
    TempFolder scripts;
    const std::filesystem::path script = WriteScript(scripts.path());

    // Whole runs: how long one takes (the shortest of three, as a busy
    // machine slows some), and that it passes on its own.
    long long runMicros = 0;
    int status = 0;
    for (int run = 0; run < 3; ++run) {
        TempFolder whole;
        const auto started = std::chrono::steady_clock::now();
        const pid_t first = Start(whole.path(), script);
        ASSERT_EQ(waitpid(first, &status, 0), first);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the playthrough fails on its own";
        if (run == 0) {
            // Its end state checks too: a new game.
            const RunResult check = RunKagi("--check-content --from-saved '" + (whole.path() / "kagi").string() + "'",
                                            whole.path());
            ASSERT_EQ(check.exitCode, 0) << check.output;
        }
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
        runMicros = run == 0 ? static_cast<long long>(micros) : std::min<long long>(runMicros, micros);
    }
    std::uniform_int_distribution<long long> moment(0, runMicros);

    std::map<int, int> byEventsDone;  // events done in the saved state → kills
    int finishedFirst = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TempFolder data;
        const long long at = moment(random);
        const pid_t child = Start(data.path(), script);
        ASSERT_GT(child, 0);
        // Until the moment, or until the run ends by itself.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(at);
        pid_t ended = 0;
        while (ended == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ended = waitpid(child, &status, WNOHANG);
        }
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
        }
        if (WIFEXITED(status)) ++finishedFirst;

        const std::filesystem::path saves = data.path() / "kagi";
        std::error_code ec;
        std::filesystem::create_directories(saves, ec);
        const RunResult check = RunKagi("--check-content --from-saved '" + saves.string() + "'", data.path());
        ASSERT_EQ(check.exitCode, 0) << "killed after " << at << " us:\n"
                                     << check.output << "Event:\n"
                                     << ReadFileText(saves / "Event") << "\nItem:\n"
                                     << ReadFileText(saves / "Item");
        ASSERT_NE(check.output.find("0 findings"), std::string::npos) << check.output;
        ++byEventsDone[EventsDone(check.output)];
    }
    std::string spread;
    for (const auto& [done, count] : byEventsDone) spread += " " + std::to_string(done) + ":" + std::to_string(count);
    std::printf(
        "stage crash: %d kills (%d after the run had ended), 0 stuck; kills by events done in the saved "
        "state:%s\n",
        kills, finishedFirst, spread.c_str());
}

}  // namespace
}  // namespace kagi::test
