/*
 * Turns a list of file writes into one journal text and back. Encode writes a header, one record
 * per file and a closing count; Decode walks the same layout from the front, shortening its view
 * as it goes. It returns the whole list or nothing, so a journal cut short never yields part of a
 * write.
 */
#include "engine/storage/WriteJournal.h"

#include <charconv>

namespace kagi {
namespace {

constexpr std::string_view MAGIC = "kagi-journal 1\n";

// Takes the line at the front of `text` (without its LF); nullopt when there is no LF.
std::optional<std::string_view> TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

// Digits only and to the last one: "12x" stops short of the end and "-1" does not parse, so both
// give nullopt.
std::optional<std::size_t> Number(std::string_view digits) {
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

// One file A with the bytes "hi" gives the header, then "file A keep 2", "hi" and "end 1" on lines
// of their own. Names go in unescaped, so Decode can read back only names without a space or line
// feed.
std::string WriteJournal::Encode(const std::vector<FileWrite>& files) {
    std::string text(MAGIC);
    for (const FileWrite& file : files) {
        text += "file " + file.name + (file.backup == BackupPolicy::Keep ? " keep " : " skip ") +
                std::to_string(file.bytes.size()) + "\n";
        text += file.bytes;
        text += '\n';
    }
    text += "end " + std::to_string(files.size()) + "\n";
    return text;
}

std::optional<std::vector<FileWrite>> WriteJournal::Decode(std::string_view text) {
    if (!text.starts_with(MAGIC)) return std::nullopt;
    text.remove_prefix(MAGIC.size());
    std::vector<FileWrite> files;
    for (;;) {
        const std::optional<std::string_view> line = TakeLine(text);
        if (!line) return std::nullopt;
        if (line->starts_with("end ")) {
            const auto count = Number(line->substr(4));
            if (!count || *count != files.size() || !text.empty()) return std::nullopt;
            return files;
        }
        if (!line->starts_with("file ")) return std::nullopt;
        std::string_view rest = line->substr(5);
        const std::size_t nameEnd = rest.find(' ');
        if (nameEnd == std::string_view::npos || nameEnd == 0) return std::nullopt;
        FileWrite file;
        file.name = std::string(rest.substr(0, nameEnd));
        rest.remove_prefix(nameEnd + 1);
        if (rest.starts_with("keep ")) file.backup = BackupPolicy::Keep;
        else if (rest.starts_with("skip ")) file.backup = BackupPolicy::Skip;
        else return std::nullopt;
        const auto size = Number(rest.substr(5));
        // The size, not a search for a line feed, ends the bytes, so they may hold line feeds
        // themselves. The one extra byte is the line feed Encode adds after them.
        if (!size || text.size() < *size + 1 || text[*size] != '\n') return std::nullopt;
        file.bytes = std::string(text.substr(0, *size));
        text.remove_prefix(*size + 1);
        files.push_back(std::move(file));
    }
}

}  // namespace kagi
