#pragma once
// A player's saved state read for the content check (`--from-saved DIR`):
// the saved event, item and settings tables of a data folder, each read
// strictly and never written, give the events done and the items held from
// which the solver then searches. They are read as the game reads them: a
// save that a crash cut short is taken from its journal, a missing table
// from its backup, the event table carried over the shipped one by id, and
// items the stage does not have left out (the items the game gives back at
// start are added by the check itself, which knows the stage).

#include <filesystem>
#include <optional>
#include <string>

#include "content/StageSolver.h"
#include "data/Event.h"
#include "data/Item.h"

namespace kagi {

/// The ids done in an event table's rows, read as the game reads them: of
/// an id there twice, the first row counts.
std::vector<std::string> DoneEvents(const std::vector<Event>& rows);
/// The items an item table's rows hold, one per row (a row there twice is an item held twice).
std::vector<std::string> HeldItems(const std::vector<Item>& rows);

/// The state the tables in `folder` hold. A table that is not there counts
/// as the shipped one (SolverStart::eventsShipped, itemsShipped); nullopt, with `why` set
/// ("the saved table Item: line 3: ..."), when one cannot be read or would
/// not load as it is.
std::optional<SolverStart> ReadSavedState(const std::filesystem::path& folder, std::string& why);

}  // namespace kagi
