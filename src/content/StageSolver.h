#pragma once
// Searches the game's state space from a new game: a state is the set of
// events done and the set of items held. In each state the solver works out
// which views the player can reach from the initial view (main-view links,
// view-transition hot spots, close-ups and their back button), which hot
// spots are shown there (followers by the events done; doors and switches
// set freely once their required events are done), and which rules of
// EventRules can fire; firing one completes its event (with its related
// points, its item, the items it uses up, and e1035-like completions that
// follow). Moving between views, opening doors and reading texts change no
// state: the player may always go back to the title and continue, which
// puts them in the initial view with the doors closed.
//
// It answers: can the game be cleared from a new game; from which reachable
// states can it not (the player is stuck); which views, events and riddles
// are never reached; and which events the hint button can point at (the
// first event of the event table not done, in some reachable state).
//
// Events whose done flag nothing reads and whose completion changes no item
// (texts, flavour) are folded: they are not part of the state, which keeps
// the search small; they still count for hints and for "never completed".
//
// A state holds any number of events and items, and items as counts (an
// item given twice is held twice). The search is reduced, not capped, by
// partial-order reduction: a rule is independent when firing it can disable
// no other rule and no other can disable it, and it changes nothing the
// search observes but its own event and item (its event is completed by it
// alone, marks no related point, is waited for by no point, opens no view,
// moves no door, hides or shows only its own hot spots; its items are never
// taken; it gives an item nothing takes without holding it). Such a rule
// (an independent pickup) commutes with every other, so in a state where
// one is enabled only that one is fired: every state the full search
// reaches lies below a state the reduced one reaches that holds the same
// plus some independent pickups done, and every finding asked (the clear,
// states with no way on, views, events and riddles reached, the way back,
// items held twice) is the same there. The hint button's first row not done
// is not: for an independent pickup's row the check searches once more
// without it (skipped when a row before it cannot be done without the
// pickup; cut short when one way shows the row first). States only grow
// (each rule completes an event), so the search has no cycles.
//
// Past MAX_STATES the search stops; then every finding that needs the whole
// search says it is unknown (SolverResult::complete), never a false fact.
//
// Index: SolverFigures, SolverResult, StageSolver.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/EventRules.h"
#include "content/RiddleModels.h"
#include "content/StageModel.h"

namespace kagi {

/// A state to search from instead of a new game: what a player's saved
/// tables hold (the ids of the events done, the items held).
struct SolverStart {
    std::vector<std::string> eventsDone;
    std::vector<std::string> itemsHeld;  ///< an item held twice is listed twice
    /// The table was not saved: the game reads the shipped one (DoneEvents, HeldItems of its rows).
    bool eventsShipped = false;
    bool itemsShipped = false;
};

struct SolverFigures {
    std::size_t states = 0;       ///< states visited
    std::size_t moves = 0;        ///< rules fired between them
    int trackedEvents = 0;        ///< events that are part of the state
    int foldedEvents = 0;         ///< events folded out (see the file comment)
    int items = 0;                ///< items that are part of the state
    int independent = 0;          ///< rules the reduction fires alone (see the file comment)
    int clearSteps = -1;          ///< events completed by hand on the way to the clear found; -1: none found
    std::size_t stuckStates = 0;  ///< states searched from which the clear cannot be reached
    bool stopped = false;         ///< the search hit MAX_STATES
};

struct SolverResult {
    SolverFigures figures;
    /// Every state was searched; false: the search stopped, and what it did not find is unknown.
    bool complete = true;
    bool clearReachable = false;
    /// The shortest way into a stuck state: events completed in order, then the items held there.
    std::vector<std::string> stuckPath;
    std::vector<std::string> stuckItems;
    /// In that state, events left undone for want of an item no event left can give: "e1030 needs i1012".
    std::vector<std::string> stuckWants;
    /// A shortest way to the clear among the states searched (independent pickups first): the events
    /// completed by hand, in order.
    std::vector<std::string> clearPath;
    std::vector<bool> viewReached;     ///< per view
    std::vector<bool> eventCompleted;  ///< per event: done in some reachable state
    std::vector<bool> riddleSolved;    ///< per riddle: solvable in some reachable state
    /// Per riddle: its clue (a point its solving marks through related points) can be completed or
    /// is done in some state where it is not solved yet; true for a riddle without one.
    std::vector<bool> clueBefore;
    /// Per riddle: the ids of the points its clue lies in; empty: none.
    std::vector<std::vector<std::string>> clues;
    std::vector<std::string> hintTargets;  ///< event table ids the hint button can point at, in table order
    /// Per view: the events done when the player first finds no way from it back to the initial view; empty: none.
    std::vector<std::vector<std::string>> noWayBack;
    std::vector<bool> noWayBackFound;  ///< per view
    /// Per item: the events completed on the way to a state holding two of it; empty: none found.
    std::vector<std::vector<std::string>> heldTwice;
    std::vector<bool> heldTwiceFound;  ///< per item
};

/// Whether the search explores one order of independent rules (see the file comment) or every order.
enum class SolverReduction { Independent, None };

class StageSolver {
public:
    /// Most states searched; past it the search stops and what it did not reach is unknown.
    static constexpr std::size_t MAX_STATES = 1000000;

    /// `tableOrder`: the ids of the event table's rows, in table order.
    StageSolver(const StageModel& stage, const std::vector<RiddleModel>& riddles, const std::vector<EventRule>& rules,
                std::vector<std::string> tableOrder);
    ~StageSolver();

    /// Searches from `start` instead of a new game (call before Run): events
    /// and items the stage does not know are left out, as are events that
    /// are not part of the state (see the file comment).
    void StartFrom(SolverStart start);

    /// Searches every order of independent rules too (for comparing; call before Run).
    void Reduce(SolverReduction reduction);

    /// Stops the search after `maxStates` states instead of MAX_STATES (call before Run).
    void Limit(std::size_t maxStates);

    /// Runs the search.
    SolverResult Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kagi
