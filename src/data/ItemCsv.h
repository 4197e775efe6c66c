#pragma once
// The item table (file "Item"): the items the player holds, in the order gained.
// Adding, removing and reading use the generic table operations.
//
// This table and the event table are the player's progress and are only
// saved together, as one step (ProgressSave): a change that touches both (an
// event that gives or uses items, starting over) reaches the disk whole or
// not at all, so a crash never leaves an item given twice, used items gone
// with their event still to do, or a new game holding old items.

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
