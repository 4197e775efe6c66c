#pragma once
// The line of every value of a JSON text, by its JSON path ("/events/3/text"),
// found by one scan of the text, so that a fault found after parsing can be
// told with its line. The text need not be valid: whatever is read up to a
// fault keeps its lines.

#include <map>
#include <string>
#include <string_view>

namespace kagi {

class JsonLines {
public:
    /// Line (1-based) of each value of `text` by its JSON path; the whole text is "".
    static std::map<std::string, int> Of(std::string_view text);
};

}  // namespace kagi
