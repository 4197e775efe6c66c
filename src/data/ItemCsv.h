#pragma once
// The item table (file "Item"): the items the player holds, in the order gained.
// Adding, removing and reading use the generic table operations.

#include "data/CsvBase.h"
#include "data/Item.h"

namespace kagi {

class ItemCsv : public CsvBase<Item> {
public:
    /// Loads the table "Item".
    ItemCsv();

    /// The shared table, loaded on first use.
    static ItemCsv& GetCsv();
};

}  // namespace kagi
