#pragma once
// Texts written one after another with a gap between them, for messages
// that list names ("Classroom1/Front, Classroom1/Right").

#include <string>
#include <string_view>
#include <vector>

namespace kagi {

/// `parts` in order, `gap` between each two; "" for none.
inline std::string Joined(const std::vector<std::string>& parts, std::string_view gap) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += gap;
        text += part;
    }
    return text;
}

}  // namespace kagi
