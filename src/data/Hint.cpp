/*
 * Binds the two hint texts to their table columns by name.
 */
#include "data/Hint.h"

namespace kagi {

std::vector<CsvColumn<Hint>> Hint::Columns() { return {Column("Text", &Hint::Text), Column("Text2", &Hint::Text2)}; }

}  // namespace kagi
