#include "data/ItemCsv.h"

#include "data/CsvCache.h"

namespace kagi {

ItemCsv::ItemCsv() {
    FileName = "Item";
    // The items held are the player's own: lost rows come back from the
    // backup only, never from the shipped text.
    Recovery = CsvRecovery::BackupOnly;
    Load();
}

ItemCsv& ItemCsv::GetCsv() { return CsvCache::GetCsv<ItemCsv>(); }

}  // namespace kagi
