#pragma once
// Debug log: info, warning and error lines go to standard error with their
// level, and to an in-memory sink that tests and the scripted driver read.
// Thread-safe: the ad stand-in logs from its worker thread.
// Texts from outside (scene data, tables, URLs) reach log lines as they are
// read, so every line is kept and echoed through Printable: a line break or
// a terminal's escape sequence in a text can neither forge a line nor steer
// the terminal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kagi {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    /// Writes an info line.
    static void Info(std::string_view text);
    /// Writes a warning line.
    static void Warning(std::string_view text);
    /// Writes an error line.
    static void Error(std::string_view text);
    /// Writes a line of the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Copy of the lines kept in the sink (the newest ones; see Count).
    static std::vector<LogLine> Lines();
    /// Number of lines written so far; a cursor for LinesSince (stays valid
    /// when old lines are let go or the sink is cleared).
    static std::size_t Count();
    /// Kept lines written at or after cursor `from`.
    static std::vector<LogLine> LinesSince(std::size_t from);
    /// True when a line since `from` contains `needle`.
    static bool ContainsSince(std::size_t from, std::string_view needle);
    /// Cursor of the first kept line at or after `from` that contains
    /// `needle`, or nullopt when none does.
    static std::optional<std::size_t> FindSince(std::size_t from, std::string_view needle);
    /// Empties the in-memory sink.
    static void Clear();
    /// Turns echoing to standard error on or off (default on; tests may mute it).
    static void SetEcho(bool echo);
    /// `text` with control characters but tab, and DEL, written as \xNN, so
    /// it stays one line and no byte of it reaches a terminal as a command.
    /// Every written line passes through it.
    static std::string Printable(std::string_view text);
};

/// Name of a level as printed ("info", "warning", "error").
const char* LogLevelName(LogLevel level);

}  // namespace kagi
