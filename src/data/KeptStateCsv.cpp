/*
 * Finds and changes kept values by object id, in memory only.
 */
#include "data/KeptStateCsv.h"

#include <cassert>

#include "data/CsvCache.h"

namespace kagi {

KeptStateCsv::KeptStateCsv() {
    FileName = "KeptState";
    // What play left is the player's own: never refilled from shipped text.
    Recovery = CsvRecovery::BackupOnly;
    Shipped = CsvShipped::Optional;
    Load();
    AddMissingColumns();
}

KeptStateCsv& KeptStateCsv::GetCsv() { return CsvCache::GetCsv<KeptStateCsv>(); }

// A row with an empty value gives an empty string, not nullopt, so it stays distinct from an id
// never kept.
std::optional<std::string> KeptStateCsv::Value(std::string_view id) const {
    const KeptState* row = GetById(id);
    if (row == nullptr) return std::nullopt;
    return row->Value;
}

void KeptStateCsv::Keep(std::string_view id, std::string_view value) {
    assert(value.find(',') == std::string_view::npos && "a kept value is one field");
    // Changing the row in place means keeping "On" and then "Off" for one id leaves one row.
    if (KeptState* row = GetById(id)) {
        row->Value = std::string(value);
    } else {
        KeptState added;
        added.Id = std::string(id);
        added.Value = std::string(value);
        Add(std::move(added));
    }
}

}  // namespace kagi
