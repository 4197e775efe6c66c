#include "scenes/JsonLines.h"

#include <vector>

namespace kagi {
namespace {

struct Level {
    bool object = false;
    std::string path;  ///< the container's own path
    std::string key;   ///< object: the key whose value comes next
    int index = 0;     ///< array: the index of the next element
};

}  // namespace

std::map<std::string, int> JsonLines::Of(std::string_view text) {
    std::map<std::string, int> lines;
    std::vector<Level> stack;
    int line = 1;
    bool expectKey = false;  // in an object, before a key
    // The path of the value that starts here.
    auto valuePath = [&]() -> std::string {
        if (stack.empty()) return "";
        const Level& top = stack.back();
        return top.path + "/" + (top.object ? top.key : std::to_string(top.index));
    };
    auto startValue = [&]() { lines.emplace(valuePath(), line); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        if (c == '"') {
            std::string word;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                if (text[i] == '\n') ++line;
                word += text[i];
            }
            if (expectKey && !stack.empty()) {
                stack.back().key = word;
                expectKey = false;
            } else {
                startValue();
            }
            continue;
        }
        if (c == '{' || c == '[') {
            startValue();
            stack.push_back({c == '{', valuePath(), "", 0});
            expectKey = c == '{';
            continue;
        }
        if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
            expectKey = false;
            continue;
        }
        if (c == ',') {
            if (!stack.empty() && stack.back().object) expectKey = true;
            if (!stack.empty() && !stack.back().object) ++stack.back().index;
            continue;
        }
        if (c == ':') continue;
        // a number, true, false or null: its first character
        startValue();
        while (i + 1 < text.size() && std::string_view(",]}\n \t\r").find(text[i + 1]) == std::string_view::npos) ++i;
    }
    return lines;
}

}  // namespace kagi
