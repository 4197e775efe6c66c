/*
 * Checks and parses JSON text, and makes short descriptions of values for messages. Parse measures
 * the nesting with Depth before the library sees the text. Short builds its text with AppendShort,
 * which stops soon after the wanted length is passed, and then trims it with CutAt, which Cut
 * shares.
 */
#include "engine/resources/JsonText.h"

#include <algorithm>

namespace kagi {
namespace {

// With three levels, [[[[1]]]] is shown as [[[[…]]]]: three lists are opened and the fourth is
// only marked.
constexpr int SHORT_LEVELS = 3;
constexpr std::string_view CUT = "…";

// Appends `value` to `out` until `out` is longer than `length`; recursion is
// bounded by `levels`.
void AppendShort(const nlohmann::json& value, std::string& out, std::size_t length, int levels) {
    // Stops when `out` is longer than `length`, not when it is equal: the surplus tells CutAt that
    // something was left out.
    if (out.size() > length) return;
    if (value.is_string() && value.get_ref<const std::string&>().size() > length) {
        // Only the start can show: do not print a long text whole.
        const nlohmann::json start = value.get_ref<const std::string&>().substr(0, length + 1);
        // The cut may fall inside a multi-byte character, on which the default error handler would
        // throw; `replace` prints a substitute instead.
        out += start.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    const bool list = value.is_array();
    if (levels == 0) {
        out += list ? "[…]" : "{…}";
        return;
    }
    out += list ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // The list may stay unclosed here, since the text is already too long and its end will be
        // cut.
        if (out.size() > length) return;
        if (!first) out += ',';
        first = false;
        if (!list) {
            out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out += ':';
        }
        AppendShort(*it, out, length, levels - 1);
    }
    out += list ? ']' : '}';
}

// Cuts `text` to `length` bytes at a character boundary.
void CutAt(std::string& text, std::size_t length) {
    if (text.size() <= length) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx). "aé" is 3 bytes; cut to 2, index 2
    // holds the second byte of "é", so `at` moves to 1 and the result is "a…". The mark is added
    // on top of `length`.
    std::size_t at = length;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.resize(at);
    text += CUT;
}

}  // namespace

std::size_t JsonText::Depth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket without an opening one is ignored, which keeps `depth` from
            // wrapping below zero; the parser judges such text later.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
    if (Depth(text) > MAX_DEPTH) {
        error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return std::nullopt;
    }
    // With exceptions off, a failed parse comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

std::string JsonText::Cut(std::string_view text, std::size_t length) {
    // Keeps one byte more than `length`, so CutAt can tell a longer text from one that just fits,
    // without copying all of it.
    std::string out(text.substr(0, length + 1));
    CutAt(out, length);
    return out;
}

std::string JsonText::Short(const nlohmann::json& value, std::size_t length) {
    std::string out;
    AppendShort(value, out, length, SHORT_LEVELS);
    CutAt(out, length);
    return out;
}

}  // namespace kagi
