#pragma once
// What the stage names outside its scene: the rows of the shipped tables,
// the item resources and the sound clips.
//
//   event rows  every event point has its row in "Event" (its id is the
//               row's Id), and every row its point; the hint button
//               reaches rows in table order
//   shipped     the shipped "Event" and "Hint" have each id once, no
//               "Event" row is done and "Item" is empty (a new game
//               starts from them)
//   hint rows   every event the hint button can point at has its row in "Hint"
//   items       every item id the stage gives, uses or combines has its
//               close-up template "Prefabs/Items/<id>" and its icon
//               "Sprites/Items/<id>_icon"
//   sounds      every clip name in scene data (fields SoundName,
//               PlaySoundKey, BGMName) and asked for by the code is a clip
//               of the sound manager's named clips (eachClips)
//
//   hint nudges an event whose hint has an answer (Text2) keeps its nudge
//               (Text) free of what the answer gives away: its riddle's
//               answer (two characters or more) and the names of the items
//               it needs
//
// Index: SoundUse, CollectSoundNames, CheckEventRows, CheckShippedRows, CheckHintRows, CheckHintNudges, CheckItemResources,
// CheckSoundNames.

#include <string>
#include <vector>

#include "content/Finding.h"
#include "content/StageModel.h"

namespace kagi {

/// A clip name as scene data (or the code) gives it.
struct SoundUse {
    std::string file;  ///< where it is named
    std::string object;
    std::string field;
    std::string name;
};

/// Appends the clip names that the components of the objects now in `world`
/// name in sound fields; `file` is the scene or template they came from.
void CollectSoundNames(World& world, const std::string& file, std::vector<SoundUse>& uses);

/// Event points without their row in the event table, and rows without their point.
void CheckEventRows(const StageModel& stage, Findings& findings);
/// The shipped tables as a new game starts from them: an id in two rows of
/// Event or Hint (the game reads the first), an Event row done, an Item row
/// at all (a new game would start with them).
void CheckShippedRows(Findings& findings);
/// Hint targets without their row in the hint table.
void CheckHintRows(const std::vector<std::string>& hintTargets, Findings& findings);
/// Nudges that give the answer away (see above).
void CheckHintNudges(const StageModel& stage, Findings& findings);
/// Items of the stage without close-up template or icon.
void CheckItemResources(const StageModel& stage, Findings& findings);
/// Clip names without a clip; `clipNames` are the names the sound manager knows.
void CheckSoundNames(const std::vector<SoundUse>& uses, const std::vector<std::string>& clipNames, Findings& findings);

}  // namespace kagi
