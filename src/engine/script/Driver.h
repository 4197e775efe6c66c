#pragma once
// The scripted driver: plays the real game from a plain-text script, one
// command per line ("#" starts a comment, outside quotes). Integration tests
// and stage authors use it to walk a playthrough headless.
//
// Built-in commands:
//   wait SECONDS                      advance the game by whole frames
//   frames N                          advance N frames
//   scene NAME                        load a scene (swaps at the end of one frame)
//   expect PATH OP VALUE              OP is ==, != or contains; VALUE a number,
//                                     true/false, null, a "quoted string" or JSON ([...], {...})
//   wait-until PATH OP VALUE [SECONDS] runs frames until the expectation holds
//                                     (at most SECONDS, default 10)
//   call Class.Method                 runs a registered method with no argument
//   expect-log TEXT                   a log line after the one the previous expect-log
//                                     matched (or since the start) contains TEXT; the next
//                                     expect-log looks after the line this one matched
//   expect-file NAME contains TEXT    the data folder's file NAME contains TEXT
//   set PATH VALUE                    sets a field of a live component (JSON value)
//   log TEXT                          writes an info line (marks a place in the log)
//   print PATH                        writes PATH's current value to the log
// Other layers add commands with AddCommand.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kagi {

class World;

/// What the driver needs from whoever runs the frames.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    virtual World& GetWorld() = 0;
    /// Runs `count` frames of FrameSeconds() each.
    virtual void RunFrames(int count) = 0;
    /// Length of one driven frame, seconds (1/60).
    virtual float FrameSeconds() const = 0;
};

class Driver {
public:
    /// A command gets its arguments as written (a quoted word keeps its
    /// quotes: see Unquote) and returns "" on
    /// success or the reason it failed.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;

    static constexpr double DEFAULT_WAIT_UNTIL_SECONDS = 10.0;  ///< wait-until gives up after this
    static constexpr double MAX_FRAMES = 1000000;               ///< largest `frames N` (4.6 h of game time)
    static constexpr double MAX_WAIT_SECONDS = 3600;            ///< largest `wait` and `wait-until` time, seconds
    static constexpr std::size_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;  ///< longest script file

    explicit Driver(DriverHost& host);

    /// Adds (or replaces) a command.
    void AddCommand(std::string name, Command command);
    /// Runs one line; "" on success, else the reason.
    std::string RunLine(std::string_view line);
    /// Runs a whole script; returns 0 when every line passed, else prints the
    /// failing line and why to standard error and returns 1.
    int RunScript(std::string_view text, std::string_view scriptName);
    /// Runs a script file (see RunScript); 1 when it cannot be read (missing,
    /// a folder or FIFO, too long), with the reason on standard error.
    int RunFile(const std::string& file);

    DriverHost& Host() { return host_; }

    /// Splits a line into words; "quoted strings" are one word (quotes kept).
    static std::vector<std::string> Tokenize(std::string_view line);
    /// Removes surrounding quotes and resolves \" and \\ and \n escapes.
    static std::string Unquote(std::string_view word);

private:
    std::string Expect(const std::vector<std::string>& args);
    std::string ExpectLog(const std::vector<std::string>& args);
    std::string ExpectFile(const std::vector<std::string>& args);
    std::string Wait(const std::vector<std::string>& args);
    std::string WaitUntil(const std::vector<std::string>& args);
    std::string Call(const std::vector<std::string>& args);
    std::string Set(const std::vector<std::string>& args);

    DriverHost& host_;
    std::map<std::string, Command, std::less<>> commands_;
    std::size_t logCursor_ = 0;
};

}  // namespace kagi
