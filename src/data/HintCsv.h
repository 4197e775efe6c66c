#pragma once
// The hint table (file "Hint"): the hint texts, keyed by event id. Never
// saved by the game, and always read from the shipped text (a "Hint" file in
// the data folder is ignored).
// Hints are looked up with GetById(event id).

#include "data/CsvBase.h"
#include "data/Hint.h"

namespace kagi {

class HintCsv : public CsvBase<Hint> {
public:
    /// Loads the table "Hint".
    HintCsv();

    /// The shared table, loaded on first use.
    static HintCsv& GetCsv();
};

}  // namespace kagi
