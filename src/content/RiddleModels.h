#pragma once
// How each riddle class of the game turns its dials, modelled for the content
// check: whether the displays of the scene data show the start values, and
// whether the answer can be dialled from those start values with the dials
// that have hot spots. One reader per class (RiddleModels.cpp keeps them in
// one table by registered type name); a new riddle class adds its reader
// there, or the check reports the riddle as one it cannot model.
//
//   EventRiddleTextValue    character dials (numbers, letters, both, or the stage's own characters)
//   EventRiddleSpriteValue  picture dials
//   Classroom1RiddleBalls   picture dials 0 to 2, colour dials after them
//   Classroom1RiddleBookshelf  eight-position turning dials
//   Classroom1RiddleCabinet    numeral dials in pairs, either order
//   Classroom2RiddleRansel     3 x 3 blocks flipping with their neighbours
//
// Index: RiddleModel, ReadRiddles.

#include <string>
#include <vector>

#include "content/Finding.h"
#include "content/StageModel.h"

namespace kagi {

/// A riddle as the solver sees it.
struct RiddleModel {
    EventRiddle* riddle = nullptr;
    std::string path;
    std::string type;          ///< registered type name
    std::vector<int> require;  ///< events that must be done before its dials turn
    bool enabled = true;       ///< the component is enabled in the scene data
    bool solvable = false;     ///< the answer can be dialled from the start values
    /// Dials the answer needs turned: for each, the hot spots that turn it (any one will do).
    std::vector<std::vector<int>> needed;
};

/// Models every riddle of the stage read into `stage`; faults of displays,
/// values and answers go to `findings` under `stage.file`.
std::vector<RiddleModel> ReadRiddles(World& world, const StageModel& stage, Findings& findings);

}  // namespace kagi
