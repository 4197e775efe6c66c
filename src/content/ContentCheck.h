#pragma once
// The content check of a stage (`kagi --check-content [--resources DIR]`):
// loads every scene and template of the resource folder with the real loader
// and types, headless, and reports what would keep a player from finishing
// the game or confuse them: the loader's own warnings (fields or types that
// do not exist, references that do not resolve), event points without their
// event row, hints missing where the hint button can point, items without
// template or icon, clip names without a clip, riddles whose displays
// disagree with their start values or whose answer cannot be dialled, hot
// spots outside their picture or out of every touch, views that link one
// way only, things that answer no touch and changes a view that draws the
// same thing lacks (DrawnThings, from the stage file), and, by a search of the game's states from a new game
// (StageSolver), a game clear that cannot be reached, states from which it
// cannot be reached any more, and views, events and riddles never reached.
//
// The check runs on the shipped tables in a data folder of its own, created
// and removed by it: a player's saves are never read or touched.
//
// Index: ContentReport, CheckContent, PrintContentReport.

#include <cstdio>
#include <string>

#include "content/Finding.h"
#include "content/StageSolver.h"

namespace kagi {

class Engine;

struct ContentReport {
    Findings findings;
    SolverFigures figures;
    bool searched = false;  ///< the solver ran
    std::string summary;    ///< one line with the counts and the solver's figures
    std::string clearPath;  ///< a shortest way to the clear the search found (SolverResult::clearPath); empty: none
};

/// Checks the stage of the resource folder now set (Resources::SetRoot),
/// building its scenes in `engine`'s world; the world is left empty of scene
/// objects afterwards. The ad stand-in should be installed (the scenes load ads).
/// With `start` the search begins at that saved state instead of a new game
/// and asks only whether the clear can still be reached from it (and no
/// stuck state follows); the other findings of the search are left out.
ContentReport CheckContent(Engine& engine, const SolverStart* start = nullptr);

/// Writes the findings, causes first with their consequences indented under
/// them (Findings::Lines), then the way to the clear and the summary, to `out`; returns
/// the exit status: 1 when there is a finding, 0 otherwise.
int PrintContentReport(const ContentReport& report, std::FILE* out);

}  // namespace kagi
