/*
 * Ties the Name and State columns to an item's members.
 */
#include "data/Item.h"

namespace kagi {

std::vector<CsvColumn<Item>> Item::Columns() {
    return {
        Column("Name", &Item::Name),
        Column("State", &Item::State),
    };
}

}  // namespace kagi
