// The whole stage killed at every step of every save: the playthrough and
// then a new game over its progress run with the storage's kill mode
// (`storage-kill-at N`), once for each step N of its writes (every crash-safe
// write's steps and the journal's), and each kill is checked with the real
// game:
//  - the game starts on what the kill left (finishing or dropping the
//    journal), and the saved event and item tables hold the progress play
//    has at the end of some section of stage_playthrough.txt (the events
//    done, the items held in their order): a state before or after an
//    event, never a mix, with the items the stage's rules gave for the
//    events done, as play gave them;
//  - from there the game plays on to the end: Continue, the section's "#> "
//    lines, the sections that follow by real taps and item uses (the first
//    line checks the items in the bar), the ending and the new game, which
//    must leave no progress.
// The reference comes first: the whole play, printing the progress at the
// end of each section; then each section played on its own from a game
// continued where the one before ended (its "#> " and "#< " lines), which
// shows that every section plays on from a continued game. Kills that leave
// the same files (temporary files aside, which the start sweeps) are played
// on once. Data folders are on /dev/shm when there is one: the kill is of the
// process, not of the machine, so fsync's cost would only slow the test.
// KAGI_KILL_EVERY=K tries every Kth step; under the sanitizers every 27th by
// default, without the sections played on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlaySections.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

#if defined(KAGI_TEST_SANITIZED)
constexpr unsigned long DEFAULT_EVERY = 27;  // one step of each save, a different one each time (26 steps a save)
#else
constexpr unsigned long DEFAULT_EVERY = 1;
#endif
constexpr int KILL_JOBS = 2;  // kill runs at once

TEST(StageKill, AKillAtEveryStepOfEverySaveLeavesAStatePlayReachesAndTheGamePlaysOnToTheEnd) {
    const auto began = std::chrono::steady_clock::now();
    const Play play = Play::Read();
    ASSERT_GE(play.sections.size(), 30u);
    TempFolder scripts;

    // The reference, from the whole play: the progress at the end of each
    // section (printed there), and the steps of all its writes.
    const std::vector<std::string> ids = EventOrder();
    std::vector<Progress> ends(play.sections.size());
    unsigned long steps = 0;
    {
        ShmFolder data;
        std::vector<std::string> lines{"storage-kill-at 0"};
        Append(lines, play.start);
        for (const Section& section : play.sections) {
            Append(lines, section.lines);
            Append(lines, PrintDoneFlags(ids));
            lines.push_back("print ItemsView.ItemIds");
            lines.push_back(std::string("print ") + Saved::LIGHT_STATE);
        }
        lines.push_back("storage-steps");
        const RunResult r = PlayScript(data.path(), scripts.path(), lines, "the whole play");
        ASSERT_FALSE(HasFailure());
        const auto held = Printed(r.output, "ItemsView.ItemIds");
        ASSERT_EQ(held.size(), ends.size());
        for (std::size_t k = 0; k < ends.size(); ++k) ends[k].items = held[k];
        const auto lights = Printed(r.output, Saved::LIGHT_STATE);
        ASSERT_EQ(lights.size(), ends.size());
        for (std::size_t k = 0; k < ends.size(); ++k) ends[k].light = lights[k];
        for (const std::string& id : ids) {
            const auto flags = Printed(r.output, id + ":EventPoint.IsDone");
            ASSERT_EQ(flags.size(), ends.size()) << id;
            for (std::size_t k = 0; k < ends.size(); ++k) {
                if (flags[k] == "true") ends[k].done.insert(id);
            }
        }
        EXPECT_TRUE(Progress::Of(Saved::In(data.path())) == ends.back());
        const auto at = r.output.find("storage steps: ");
        ASSERT_NE(at, std::string::npos) << r.output;
        steps = std::strtoul(r.output.c_str() + at + std::string("storage steps: ").size(), nullptr, 10);
        ASSERT_GT(steps, 100u);
    }
    const Progress newGame = ends.back();
    ASSERT_TRUE(newGame.done.empty() && newGame.items == "[]") << "the play ends with a new game";

#if !defined(KAGI_TEST_SANITIZED)
    // Each section plays on its own from a game continued where the one
    // before ended (a sanitizer's build plays the sampled ones only, below).
    {
        ShmFolder data;
        for (std::size_t k = 0; k < play.sections.size(); ++k) {
            const std::vector<std::string> lines = play.Only(k);
            PlayScript(data.path(), scripts.path(), lines, "section " + play.sections[k].lines.front() + " on its own");
            ASSERT_FALSE(HasFailure());
            EXPECT_TRUE(Progress::Of(Saved::In(data.path())) == ends[k]) << play.sections[k].lines.front();
        }
    }
#endif

    const unsigned long every = std::max(1ul, EnvNumber("KAGI_KILL_EVERY", DEFAULT_EVERY));
    std::vector<unsigned long> points;
    for (unsigned long n = 1; n <= steps; n += every) points.push_back(n);

    std::map<std::string, std::string> checked;  // folder left by a kill -> the state it held
    std::map<std::string, int> byState;          // "after <section>" -> kills
    std::size_t next = 0;
    struct Running {
        pid_t pid;
        unsigned long step;
        std::unique_ptr<ShmFolder> data;
    };
    std::vector<Running> running;
    while (next < points.size() || !running.empty()) {
        while (running.size() < KILL_JOBS && next < points.size()) {
            Running run{0, points[next++], std::make_unique<ShmFolder>()};
            const fs::path script = run.data->path() / "kill.txt";
            std::vector<std::string> lines{"storage-kill-at " + std::to_string(run.step)};
            Append(lines, play.Whole());
            WriteFile(script, Joined(lines));
            run.pid = Start(run.data->path(), script);
            ASSERT_GT(run.pid, 0);
            running.push_back(std::move(run));
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        ASSERT_GT(ended, 0);
        auto it = std::find_if(running.begin(), running.end(), [ended](const Running& r) { return r.pid == ended; });
        ASSERT_NE(it, running.end());
        Running run = std::move(*it);
        running.erase(it);
        SCOPED_TRACE("killed at step " + std::to_string(run.step) + " of " + std::to_string(steps));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the play was not killed";
        const fs::path& data = run.data->path();
        const std::string key = FolderKey(data);
        if (auto seen = checked.find(key); seen != checked.end()) {
            ++byState[seen->second];
            continue;
        }

        // The game starts on what the kill left; the tables are then a state of play.
        PlayScript(data, scripts.path(), {"frames 1"}, "the start after the kill");
        const Saved saved = Saved::In(data);
        const Progress progress = Progress::Of(saved);
        std::size_t resume = 0;  // the first section to play
        bool found = progress == newGame;
        for (std::size_t k = ends.size(); !found && k-- > 0;) {
            if (ends[k] == progress) {
                found = true;
                resume = k + 1;
            }
        }
        ASSERT_TRUE(found) << "no section of play ends with these tables:\nEvent:\n"
                           << saved.event << "\nItem:\n"
                           << saved.item << "\nKeptState:\n"
                           << saved.kept;
        const std::string state = resume == 0 ? "a new game"
                                              : "after \"" + play.sections[resume - 1].lines.front() + "\"";
        checked[key] = state;
        ++byState[state];

        // And it plays on to the end: the rest of the play, then the new game.
        std::vector<std::string> lines;
        if (resume == 0) {
            lines = play.Whole();
        } else {
            lines = play.From(resume, true);
            const std::size_t entered = Lines(ReadFileText(kScripts / "continue_game.txt")).size();
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(entered),
                         "expect ItemsView.ItemIds == " + saved.ItemList());
        }
        PlayScript(data, scripts.path(), lines, "the play on from " + state);
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(Progress::Of(Saved::In(data)) == newGame) << "the play on did not end with a new game";
    }

    std::string spread;
    for (const auto& [state, count] : byState) spread += "\n  " + std::to_string(count) + " " + state;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count() /
        1000.0;
    std::printf(
        "stage kill: %zu kill points of %lu steps (every %lu), %zu distinct folders played on, %.1f s; "
        "kills by the state they left:%s\n",
        points.size(), steps, every, checked.size(), seconds, spread.c_str());
}

}  // namespace
}  // namespace kagi::test
