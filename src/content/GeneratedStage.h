#pragma once
// Made-up stages for measuring and proving the solver: a StageModel with its
// rules built directly (no scene), in the shape of a room-escape stage. One
// main view opens close-ups through hot spots; story events run in parallel
// chains, each step using an item or a clue; pickups lie about, each hiding
// its own hot spot once taken and giving an item or a clue; a riddle or two
// guards a chain; the clear waits for the end of every chain.
//
// A few planted faults (GeneratedFault) turn a sound stage into one the
// check must object to, so the reduced and the full search can be compared
// on stages with findings as well.
//
// Index: GeneratedFault, GeneratedStageShape, GeneratedStage, MakeGeneratedStage.

#include <cstdint>
#include <string>
#include <vector>

#include "content/EventRules.h"
#include "content/RiddleModels.h"
#include "content/StageModel.h"

namespace kagi {

enum class GeneratedFault {
    None,
    ItemUsedTwice,   ///< a step no chain needs also takes a pickup's item: the player can be stuck
    ItemGivenTwice,  ///< a second pickup gives an item already given: it can be held twice
    ViewLocked,      ///< a close-up opens only after an event that is never completed
    HidingDoor,      ///< a pickup nothing needs hides the hot spot that opens a close-up: the player can be stuck
};

struct GeneratedStageShape {
    int chains = 3;          ///< story chains run side by side
    int chainSteps = 4;      ///< events per chain
    int pickups = 6;         ///< independent pickups (half give items, half are clues read by a step)
    int closeUps = 2;        ///< close-up views off the main view
    int flavour = 2;         ///< texts nothing reads (folded)
    int riddles = 1;         ///< riddles, each guarding one chain's first step
    std::uint32_t seed = 1;  ///< places pickups in views and picks the steps that read them
    GeneratedFault fault = GeneratedFault::None;
};

struct GeneratedStage {
    StageModel stage;
    std::vector<RiddleModel> riddles;
    std::vector<EventRule> rules;
    std::vector<std::string> tableOrder;  ///< every event, in the order made
};

/// A stage of `shape`; the same shape always gives the same stage.
GeneratedStage MakeGeneratedStage(const GeneratedStageShape& shape);

}  // namespace kagi
