/*
 * Names and loads the hint table, shared through CsvCache.
 */
#include "data/HintCsv.h"

#include "data/CsvCache.h"

namespace kagi {

HintCsv::HintCsv() {
    FileName = "Hint";
    Load();
}

HintCsv& HintCsv::GetCsv() { return CsvCache::GetCsv<HintCsv>(); }

}  // namespace kagi
