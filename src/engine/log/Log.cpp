/*
 * Keeps log lines in one process-wide sink and echoes them to standard error. Every line goes
 * through Write, which escapes the text, appends it, trims the sink and echoes, all under the
 * sink's mutex. Readers take the same mutex and address lines by cursor, which is `dropped` plus
 * the index in `lines`. A test can therefore take Count() before some work and later search only
 * what was written since.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace kagi {
namespace {

// The sink keeps the newest lines only, so a long session does not grow
// without bound; `dropped` counts the lines let go, so cursors (Count) stay
// valid across a trim.
constexpr std::size_t MAX_KEPT_LINES = 50000;

struct Sink {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::size_t dropped = 0;
    bool echo = true;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.lines.push_back({level, Printable(text)});
    if (sink.lines.size() > MAX_KEPT_LINES) {
        const std::size_t trim = MAX_KEPT_LINES / 2;
        sink.lines.erase(sink.lines.begin(), sink.lines.begin() + static_cast<std::ptrdiff_t>(trim));
        sink.dropped += trim;
    }
    if (sink.echo) {
        const std::string& line = sink.lines.back().text;
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    }
}

std::vector<LogLine> Log::Lines() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.lines;
}

std::size_t Log::Count() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.dropped + sink.lines.size();
}

std::vector<LogLine> Log::LinesSince(std::size_t from) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // Turns a cursor into an index; the comparison keeps the unsigned subtraction from wrapping.
    // With `dropped` 25000, cursor 25010 starts at index 10 and cursor 100 at the oldest kept
    // line.
    const std::size_t start = from > sink.dropped ? from - sink.dropped : 0;
    if (start >= sink.lines.size()) return {};
    return {sink.lines.begin() + static_cast<std::ptrdiff_t>(start), sink.lines.end()};
}

bool Log::ContainsSince(std::size_t from, std::string_view needle) { return FindSince(from, needle).has_value(); }

std::optional<std::size_t> Log::FindSince(std::size_t from, std::string_view needle) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    for (std::size_t i = from > sink.dropped ? from - sink.dropped : 0; i < sink.lines.size(); ++i) {
        // Gives back a cursor, not an index, so the result still names this line after a later
        // trim.
        if (sink.lines[i].text.find(needle) != std::string::npos) return sink.dropped + i;
    }
    return std::nullopt;
}

void Log::Clear() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // Cleared lines count as dropped, so Count() does not fall back and older cursors do not match
    // newer lines.
    sink.dropped += sink.lines.size();
    sink.lines.clear();
}

std::string Log::Printable(std::string_view text) {
    const auto plain = [](char c) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be escaped; as
        // unsigned they pass, which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte != 0x7F) || byte == '\t';
    };
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (plain(c)) {
            out.push_back(c);
            continue;
        }
        // Four characters and the closing zero: a line feed becomes \x0A.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        out += escaped;
    }
    return out;
}

void Log::SetEcho(bool echo) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.echo = echo;
}

}  // namespace kagi
