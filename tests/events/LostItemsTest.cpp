// The items the item table has lost: given by a done event, used by no done
// event, given by no event still to do, and not held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/LostItems.h"

namespace kagi {
namespace {

using Point = LostItems::Point;

TEST(LostItems, OnlyItemsDoneEventsGaveAndNoDoneEventUsedAreLost) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<std::string> held;
        std::vector<std::string> lost;
    };
    const Point givesKey{"e1", true, "key", {}};
    const Point usesKey{"e2", true, "box", {"key"}};
    const Case cases[] = {
        {"held", {givesKey}, {"key"}, {}},
        {"lost", {givesKey}, {}, {"key"}},
        {"used up by a done event", {givesKey, usesKey}, {}, {"box"}},
        {"the user still to do", {givesKey, {"e2", false, "box", {"key"}}}, {}, {"key"}},
        {"given again by an event still to do", {givesKey, {"e3", false, "key", {}}}, {}, {}},
        {"its giver not done", {{"e1", false, "key", {}}}, {}, {}},
        {"two givers, once", {givesKey, {"e4", true, "key", {}}}, {}, {"key"}},
        {"no item result", {{"e5", true, "", {}}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LostItems::Find(c.points, c.held), c.lost);
    }
}

}  // namespace
}  // namespace kagi
