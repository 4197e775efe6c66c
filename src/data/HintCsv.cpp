#include "data/HintCsv.h"

#include "data/CsvCache.h"

namespace kagi {

HintCsv::HintCsv() {
    FileName = "Hint";
    // The game never saves hints: a "Hint" file in the data folder is not the game's and is ignored.
    SavedFile = CsvSaved::Ignore;
    Load();
}

HintCsv& HintCsv::GetCsv() { return CsvCache::GetCsv<HintCsv>(); }

}  // namespace kagi
