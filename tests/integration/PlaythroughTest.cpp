// The whole game played again in two other ways, built from the sections of
// stage_playthrough.txt (a section begins with a "# " line after a blank one)
// so that both follow the stage as it changes:
//  - quit in the middle and continued: the first half and quit_midway.txt in
//    one process, then continue_from_title.txt and the second half in a new
//    one on the same data folder, to the ending;
//  - the hint button before every section: a first run prints which events
//    are done there, a second run presses the hint there (hint_watch_video.txt,
//    or hint_again.txt when that hint is open already) and each hint it shows
//    must be the "Hint" row of the first event the "Event" table has not done,
//    which must be the next event the play does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PlaySections.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource(KAGI_SOURCE_DIR);

std::vector<std::string> ScriptLines(const std::string& name) {
    return Lines(ReadFileText(kSource / "tests/integration/scripts" / name));
}

/// Line numbers (0-based) where the sections of the playthrough begin.
std::vector<std::size_t> SectionStarts(const std::vector<std::string>& lines) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i - 1].empty() && lines[i].starts_with("# ")) starts.push_back(i);
    }
    return starts;
}

class PlaythroughTest : public ::testing::Test {
protected:
    /// Plays `lines` as one script on the shared data folder; it must pass with no warning or error.
    RunResult Play(const std::vector<std::string>& lines, const std::string& name) {
        const fs::path script = scripts.path() / name;
        WriteFile(script, Joined(lines));
        RunResult r = RunKagi("--resources '" + (kSource / "assets").string() + "' --script '" + script.string() + "'",
                              data.path());
        EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << name << "\n" << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << name << "\n" << r.output;
        return r;
    }
    std::string Saved(const std::string& table) const { return ReadFileText(data.path() / "kagi" / table); }

    const std::vector<std::string> playthrough = ScriptLines("stage_playthrough.txt");
    TempFolder data;
    TempFolder scripts;
};

TEST_F(PlaythroughTest, QuitInTheMiddleAndContinuedFromTheTitleToTheEnding) {
    const std::string cutAt = "# The arrows on the bookshelf";
    std::size_t cut = 0;
    for (std::size_t start : SectionStarts(playthrough)) {
        if (playthrough[start].starts_with(cutAt)) cut = start;
    }
    ASSERT_GT(cut, 0u) << "stage_playthrough.txt has no section \"" << cutAt << "\" to quit before";
    const auto ids = EventOrder();

    std::vector<std::string> first(playthrough.begin(), playthrough.begin() + static_cast<std::ptrdiff_t>(cut));
    Append(first, ScriptLines("quit_midway.txt"));
    const RunResult quit = Play(first, "first_half.txt");
    const std::string arrows = "Shelf:Classroom1RiddleBookshelf.CurrentValue";
    const auto turned = Printed(quit.output, arrows);
    ASSERT_EQ(turned.size(), 2u) << quit.output;
    EXPECT_NE(turned[0], turned[1]) << "the arrows did not turn";
    // What the quit left: the events and items of the first half, saved.
    const std::set<std::string> doneAtQuit = DoneInTable(Saved("Event"));
    EXPECT_GT(doneAtQuit.size(), ids.size() / 3) << "not the middle of the game";
    EXPECT_LT(doneAtQuit.size(), 2 * ids.size() / 3) << "not the middle of the game";
    std::string held;
    for (const auto& [id, line] : Rows(Saved("Item"))) held += std::string(held.empty() ? "" : ",") + "\"" + id + "\"";
    EXPECT_FALSE(held.empty());

    std::vector<std::string> second = ScriptLines("continue_from_title.txt");
    Append(second, PrintDoneFlags(ids));
    second.insert(second.end(), playthrough.begin() + static_cast<std::ptrdiff_t>(cut), playthrough.end());
    const RunResult r = Play(second, "second_half.txt");
    // The continued game read back exactly what was saved, and no more.
    EXPECT_EQ(Printed(r.output, "ItemsView.ItemIds"), std::vector<std::string>{"[" + held + "]"});
    EXPECT_EQ(Printed(r.output, arrows), std::vector<std::string>{turned[0]}) << "the arrows kept their turns";
    for (const std::string& id : ids) {
        const auto flag = Printed(r.output, id + ":EventPoint.IsDone");
        ASSERT_FALSE(flag.empty()) << id;
        EXPECT_EQ(flag.front(), doneAtQuit.contains(id) ? "true" : "false") << id;
    }
    // And finished: every event done but the game clear, which never is.
    const std::set<std::string> doneAtEnd = DoneInTable(Saved("Event"));
    for (const std::string& id : ids) EXPECT_EQ(doneAtEnd.contains(id), id != "e1014") << id;
}

TEST_F(PlaythroughTest, TheHintAtEveryStepSpeaksOfTheEventTheTableHasNext) {
    const auto ids = EventOrder();
    const auto hints = Hints();
    const auto starts = SectionStarts(playthrough);
    ASSERT_GE(starts.size(), 20u);

    // Which event the table has next at each section's start.
    std::vector<std::string> probe;
    std::size_t from = 0;
    for (std::size_t start : starts) {
        probe.insert(probe.end(), playthrough.begin() + static_cast<std::ptrdiff_t>(from),
                     playthrough.begin() + static_cast<std::ptrdiff_t>(start));
        // A section may end while an event still completes (one started inside
        // another's): the hint button is pressed, and the flags read, once the
        // player could act again (hint_watch_video.txt waits the same way).
        probe.push_back("wait-until GameManager.EnablePlayerInput == true");
        Append(probe, PrintDoneFlags(ids));
        from = start;
    }
    probe.insert(probe.end(), playthrough.begin() + static_cast<std::ptrdiff_t>(from), playthrough.end());
    const RunResult probed = Play(probe, "probe_done.txt");
    std::vector<std::string> next(starts.size());
    std::vector<std::set<std::string>> done(starts.size());
    for (const std::string& id : ids) {
        const auto flags = Printed(probed.output, id + ":EventPoint.IsDone");
        ASSERT_EQ(flags.size(), starts.size()) << id;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            if (flags[k] == "true") done[k].insert(id);
            if (next[k].empty() && flags[k] == "false") next[k] = id;
        }
    }
    // The table's next event is the next one the play does: it is among the
    // first events done after that point (the game clear, never marked done,
    // is next only at the last step). Events whose rows follow the game
    // clear's are never pointed at, so a section that does only such an
    // event (a flavour line) is passed over.
    const std::set<std::string> doneAtEnd = DoneInTable(Saved("Event"));
    const auto clear = std::find(ids.begin(), ids.end(), "e1014");
    const std::set<std::string> neverPointedAt(clear == ids.end() ? ids.end() : clear + 1, ids.end());
    auto onlyUnpointed = [&](const std::set<std::string>& later, const std::set<std::string>& now) {
        return std::all_of(later.begin(), later.end(),
                           [&](const std::string& id) { return now.contains(id) || neverPointedAt.contains(id); });
    };
    for (std::size_t k = 0; k < starts.size(); ++k) {
        ASSERT_FALSE(next[k].empty()) << playthrough[starts[k]];
        std::size_t j = k + 1;
        while (j < starts.size() && onlyUnpointed(done[j], done[k])) ++j;
        const std::set<std::string>& after = j < starts.size() ? done[j] : doneAtEnd;
        const bool lastStep = after == done[k];
        EXPECT_TRUE(after.contains(next[k]) || (lastStep && !doneAtEnd.contains(next[k])))
            << "before \"" << playthrough[starts[k]] << "\" the table has " << next[k]
            << " next, but the play does another event first";
    }

    // The same play on a new game with the hint button pressed at each of them.
    std::filesystem::remove_all(data.path() / "kagi");
    std::vector<std::string> hinted;
    from = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        hinted.insert(hinted.end(), playthrough.begin() + static_cast<std::ptrdiff_t>(from),
                      playthrough.begin() + static_cast<std::ptrdiff_t>(starts[k]));
        const bool openAlready = k > 0 && next[k] == next[k - 1];
        Append(hinted, ScriptLines(openAlready ? "hint_again.txt" : "hint_watch_video.txt"));
        from = starts[k];
    }
    hinted.insert(hinted.end(), playthrough.begin() + static_cast<std::ptrdiff_t>(from), playthrough.end());
    const RunResult r = Play(hinted, "hint_every_step.txt");
    const auto shown = Printed(r.output, "Popup:Popup.MessageText.text");
    ASSERT_EQ(shown.size(), starts.size()) << r.output;
    std::set<std::string> spoken;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        ASSERT_TRUE(hints.contains(next[k])) << next[k] << " has no hint";
        EXPECT_EQ(shown[k], hints.at(next[k]))
            << "before \"" << playthrough[starts[k]] << "\" the table has " << next[k] << " next";
        spoken.insert(next[k]);
    }
    // Every hint shown was saved as opened; the game still came to its end.
    for (const auto& [id, line] : Rows(Saved("Event"))) {
        EXPECT_EQ(line.find(id + (id == "e1014" ? ",False," : ",True,") + (spoken.contains(id) ? "True" : "False")), 0u)
            << line;
    }
}

}  // namespace
}  // namespace kagi::test
