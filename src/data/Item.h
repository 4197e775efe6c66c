#pragma once
// One row of the item table: an item the player holds, in the order gained;
// Id is the item id.

#include <cstdint>
#include <string>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"

namespace kagi {

class Item : public CsvRecord<Item> {
public:
    /// Column "Name": the name given by the event that produced the item; only loaded and saved.
    std::string Name;
    /// Column "State": 0 for every item the game creates; only loaded and saved.
    std::int32_t State = 0;

    /// The columns besides Id.
    static std::vector<CsvColumn<Item>> Columns();
};

}  // namespace kagi
