/*
 * Binds the kept value to its one column besides Id.
 */
#include "data/KeptState.h"

namespace kagi {

std::vector<CsvColumn<KeptState>> KeptState::Columns() { return {Column("Value", &KeptState::Value)}; }

}  // namespace kagi
