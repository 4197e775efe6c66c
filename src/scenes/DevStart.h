#pragma once
// Where and in what state an author starts the main scene (`--start VIEW`,
// `--state "e1031,e1032;i1002"`): a view by its room/view path under the
// view area, the events done and the items held. Applied to the data folder
// in use (a scratch one unless the player named one) before the main scene
// loads, so the scene reads that state as a saved game.
//
//   DevStart start;
//   if (!DevStart::ParseState(text, start, why) || !start.Check(*stage, why)) ...
//   start.Apply(*stage);

#include <string>
#include <string_view>
#include <vector>

namespace kagi {

class StageBuilder;

class DevStart {
public:
    std::string view;                 ///< the view to open, room/view ("Classroom2/Front"); "" for the stage's start
    std::vector<std::string> events;  ///< events done, each once
    std::vector<std::string> items;   ///< items held, in order (an id twice is held twice)

    /// Reads `text` as "EVENT,EVENT;ITEM,ITEM" (either side may be empty,
    /// spaces round an id are dropped) into `out`. False, with `why`, for
    /// more than one ";" or an empty id between commas.
    static bool ParseState(std::string_view text, DevStart& out, std::string& why);

    /// True when the view, every event and every item are the stage's; else
    /// false with `why` naming the first that is not (for a view, with the
    /// list of the stage's views). A close-up opens over the first wall of
    /// its room, so a room without walls has no start.
    bool Check(const StageBuilder& stage, std::string& why) const;

    /// Makes the data folder in use hold exactly this state (the event table
    /// with just these events done, the item table with just these items),
    /// written before it returns, and has the main scene open at `view`.
    void Apply(const StageBuilder& stage) const;
};

}  // namespace kagi
