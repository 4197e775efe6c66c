#pragma once
// Reading JSON from files and script lines, and describing a value in a
// message, without ever walking a value deeper than a fixed limit: the
// library's printer, comparison and copy recurse once per level, so a text
// nested thousands of levels deep is refused before it is parsed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kagi {

class JsonText {
public:
    /// Deepest nesting of lists and objects accepted (scene files need about
    /// three levels per object level; objects nest at most 64 deep).
    static constexpr std::size_t MAX_DEPTH = 512;
    /// Longest description Short() returns, bytes (before the "…" mark).
    static constexpr std::size_t SHORT_LENGTH = 80;

    /// Parses `text`; nullopt with `error` set ("not valid JSON", "nested
    /// deeper than 512 levels") when it cannot be used.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    /// Deepest nesting of "[" and "{" in `text`, outside strings; a linear scan.
    static std::size_t Depth(std::string_view text);
    /// A description of `value` for messages: its JSON text cut to about
    /// `length` bytes, with inner levels past the third shown as "[…]"/"{…}".
    static std::string Short(const nlohmann::json& value, std::size_t length = SHORT_LENGTH);
    /// `text` cut to about `length` bytes at a character boundary, "…" marking a cut.
    static std::string Cut(std::string_view text, std::size_t length = SHORT_LENGTH);
};

}  // namespace kagi
