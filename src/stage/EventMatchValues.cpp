#include "stage/EventMatchValues.h"

#include "engine/scene/Registry.h"

namespace kagi {

std::string JoinValues(const std::vector<int>& values) {
    std::string joined;
    for (int v : values) joined += std::to_string(v);
    return joined;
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
