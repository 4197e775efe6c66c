/*
 * Ties the hint record's one own column to its member.
 */
#include "data/Hint.h"

namespace kagi {

std::vector<CsvColumn<Hint>> Hint::Columns() { return {Column("Text", &Hint::Text)}; }

}  // namespace kagi
