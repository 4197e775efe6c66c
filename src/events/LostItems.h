#pragma once
// Items the item table has lost: a done event gave them, no done event used
// them up, and no event still to do gives them again, yet the table does not
// hold them (an item table deleted, emptied or damaged past its backup).
// Without them the game can stall for good, so the main scene gives them back
// at start (EventController::Start, a warning naming them); the content check
// reads a saved state the same way (ContentCheck).
//
// What a point uses up is read from its configuration (the Delete* flags of
// its item use); a stage script that takes an item when a point completes
// declares it (DeclareScriptUse). A point done through a related point gave
// no item; the table does not tell how a point was done, so the stage data
// keep item results off points that others complete.

#include <string>
#include <vector>

namespace kagi {

class EventPoint;

class LostItems {
public:
    /// What one event point gives and uses up, and whether it is done.
    struct Point {
        std::string id;
        bool done = false;
        std::string gives;              ///< item of a GetItem result; empty: none
        std::vector<std::string> uses;  ///< items its completion takes
    };

    /// `point` as the rule sees it, `done` or not.
    static Point Of(const EventPoint& point, bool done);
    /// The lost items (see the file comment), in the order of `points`.
    static std::vector<std::string> Find(const std::vector<Point>& points, const std::vector<std::string>& held);
    /// A stage script declares that completing `eventId` takes `itemId` (called once, at type registration).
    static void DeclareScriptUse(std::string eventId, std::string itemId);
};

}  // namespace kagi
