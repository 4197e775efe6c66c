#pragma once
// A riddle whose value is a list of numbers: solved when the decimal forms
// of CurrentValues, joined with no separator, equal CorrectValue (ordinal,
// case-sensitive). Subclasses may give another value string through
// CurrentValue(); IsCorrect() always asks the most derived one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/TypeBuilderFwd.h"
#include "stage/EventRiddle.h"

namespace kagi {

/// The decimal forms of `values` joined with no separator: 1, 0, 12 give "1012".
std::string JoinValues(const std::vector<int>& values);
/// The values, dial i below counts[i], that JoinValues turns into `joined`
/// (the first found, shorter numbers first); nullopt when there are none.
std::optional<std::vector<int>> SplitValues(std::string_view joined, const std::vector<std::size_t>& counts);

class EventMatchValues : public EventRiddle {
public:
    /// The solution (scene data); empty on creation.
    std::string CorrectValue;
    /// The dial values (scene data gives their number and start values).
    std::vector<int> CurrentValues;

    /// JoinValues(CurrentValues).
    virtual std::string CurrentValue();
    /// CurrentValue() equals CorrectValue.
    bool IsCorrect() override;

    static void Describe(TypeBuilder<EventMatchValues>& t);
};

}  // namespace kagi
