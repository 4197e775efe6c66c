#pragma once
// The kept-state table (file "KeptState"): what stage objects that keep
// their state across Continue (a light switch) were left at. It is part of
// the player's progress: saved with the event and item tables as one step
// (ProgressSave), so a kill at any instant never leaves a new game with an
// old game's light on; a new game empties it. A saved game from before the
// table existed has no file and every object starts as its scene data says.

#include <optional>
#include <string>
#include <string_view>

#include "data/CsvBase.h"
#include "data/KeptState.h"

namespace kagi {

class KeptStateCsv : public CsvBase<KeptState> {
public:
    /// Loads the table "KeptState" (empty when neither saved nor shipped).
    KeptStateCsv();

    /// The shared table, loaded on first use.
    static KeptStateCsv& GetCsv();

    /// The value kept for `id`; nullopt when none.
    std::optional<std::string> Value(std::string_view id) const;
    /// Keeps `value` for `id` (replacing the one kept); saving is the
    /// caller's (ProgressSave::Save), so that changes made together are
    /// saved as one step. A value holding "," cannot be saved: it asserts.
    void Keep(std::string_view id, std::string_view value);
};

}  // namespace kagi
