#pragma once
// The item table (file "Item"): the items the player holds, in the order gained.
// Adding, removing and reading use the generic table operations.
//
// Steps that write both this table and the event table save them in the
// order that leaves the game finishable if the process dies between the two
// saves (each save is atomic on its own, the pair is not):
//   - an event that gives an item: save "Item" with the item first, then
//     mark the event done in "Event" (a crash leaves the item held and the
//     event still to do: doing it again gives the item twice, which is harmless;
//     the other order could leave the event done and its item never given);
//   - starting over: save "Event" with every event reset first, then the
//     emptied "Item" (a crash leaves a fresh start that still holds old
//     items; the other order could leave items gone while events stay done).
// In short: the save that takes progress away or marks it used comes last.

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
