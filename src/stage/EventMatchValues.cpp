/*
 * Treats a list of dial values as one decimal string, and searches for a list that would produce a
 * given string. IsCorrect needs only the joining direction; the riddles use SplitValues to set
 * their dials to the solution. Joining loses the borders between numbers, so different lists can
 * count as equal: 1, 12 and 11, 2 both give "112".
 */
#include "stage/EventMatchValues.h"

#include "engine/scene/Registry.h"

namespace kagi {

std::string JoinValues(const std::vector<int>& values) {
    std::string joined;
    for (int v : values) joined += std::to_string(v);
    return joined;
}

namespace {

// Tries the shortest number for this dial, hands the rest to the next dial and lengthens the
// number when that fails. For "112" with limits 12 and 12, starting with 1 leads nowhere, so the
// result is 11, 2.
bool SplitFrom(std::string_view rest, const std::vector<std::size_t>& counts, std::size_t dial, std::vector<int>& out) {
    if (dial == counts.size()) return rest.empty();
    // A value is written without leading zeros: "0" alone, else up to the digits of the largest.
    for (std::size_t width = 1; width <= rest.size() && width <= 9; ++width) {
        if (width > 1 && rest[0] == '0') break;
        int v = 0;
        for (char c : rest.substr(0, width)) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        // Another digit can only make the number larger, so longer widths are pointless.
        if (static_cast<std::size_t>(v) >= counts[dial]) break;
        out[dial] = v;
        if (SplitFrom(rest.substr(width), counts, dial + 1, out)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<int>> SplitValues(std::string_view joined, const std::vector<std::size_t>& counts) {
    std::vector<int> values(counts.size(), 0);
    if (!SplitFrom(joined, counts, 0, values)) return std::nullopt;
    return values;
}

std::string EventMatchValues::CurrentValue() { return JoinValues(CurrentValues); }

bool EventMatchValues::IsCorrect() { return CurrentValue() == CorrectValue; }

void EventMatchValues::Describe(TypeBuilder<EventMatchValues>& t) {
    t.Inherits<EventRiddle>()
        .Field("CorrectValue", &EventMatchValues::CorrectValue)
        .Field("CurrentValues", &EventMatchValues::CurrentValues)
        .Property("CurrentValue", [](EventMatchValues& r) { return r.CurrentValue(); });
}

}  // namespace kagi
