#include "data/ItemCsv.h"

#include "data/CsvCache.h"

namespace kagi {

ItemCsv::ItemCsv() {
    FileName = "Item";
    Load();
}

ItemCsv& ItemCsv::GetCsv() { return CsvCache::GetCsv<ItemCsv>(); }

}  // namespace kagi
