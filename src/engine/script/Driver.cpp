/*
 * Runs text scripts that steer and check a running game, one command per line. A script is cut
 * into lines, each line into words, and the first word picks a function from a command table. Each
 * command reports by text: an empty string is success, and anything else is the reason the line
 * failed, which stops the script with exit value 1. Commands reach the game through the host,
 * which runs frames and gives access to the world; game time passes only in the commands that ask
 * it for frames. A log cursor carried from one line to the next makes log checks follow the order
 * of the log.
 */
#include "engine/script/Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/script/PathReader.h"
#include "engine/storage/Storage.h"
#include "engine/text/Blank.h"
#include "engine/text/NumberText.h"

namespace kagi {
namespace {

using nlohmann::json;

// A count or duration argument: a finite number from 0 to `max`, whole when
// `whole`; "" or the reason it cannot be used.
std::string ReadBounded(const std::string& text, const char* what, double max, bool whole, double& out) {
    // The limit is cast to an integer for the message, since std::to_string on a double would add
    // six decimals.
    const std::string range = std::string(whole ? "a whole number" : "a number") + " from 0 to " +
                              std::to_string(static_cast<long long>(max));
    if (!NumberText::Parse(text, out)) return std::string(what) + " must be " + range + ", not " + JsonText::Cut(text);
    // With `whole` set, "2.5" is refused because its floor, 2, differs from it.
    if (out < 0 || out > max || (whole && out != std::floor(out))) {
        return std::string(what) + " must be " + range + ", not " + JsonText::Cut(text);
    }
    return "";
}

// Parses a driver VALUE into JSON: number, true/false, null, or quoted string.
bool ParseValue(const std::string& word, json& out) {
    // Quotes decide the type: "3" in quotes is a string, a bare 3 is a number. A bare word that
    // fits none of the forms is refused, so strings must be quoted.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
        out = Driver::Unquote(word);
        return true;
    }
    if (word == "true" || word == "false") {
        out = word == "true";
        return true;
    }
    if (word == "null") {
        out = nullptr;
        return true;
    }
    // Tokenize splits at blanks outside quotes, so an array has to be written without them: [1,2]
    // arrives as one word, [1, 2] as two.
    if (!word.empty() && (word.front() == '[' || word.front() == '{')) {
        std::string error;
        auto parsed = JsonText::Parse(word, error);
        if (!parsed) return false;
        out = std::move(*parsed);
        return true;
    }
    double number = 0;
    if (NumberText::Parse(word, number)) {
        // A number written whole is an integer, and shows as one ("3", not "3.0").
        constexpr double MAX_EXACT_INTEGER = 9007199254740992.0;  // 2^53
        // "3" becomes an integer, while "3.0" and "1e3" stay floating. Beyond the limit a double
        // no longer holds every whole number, so the value is left as parsed.
        if (word.find_first_of(".eE") == std::string::npos && std::fabs(number) <= MAX_EXACT_INTEGER) {
            out = static_cast<std::int64_t>(number);
        } else {
            out = number;
        }
        return true;
    }
    return false;
}

// Numbers match within 0.0001, whatever their JSON kind, so 3 equals 3.0. The tolerance holds for
// two plain numbers only; numbers inside arrays or objects are compared by the JSON library's own
// equality.
bool Equal(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number()) {
        return std::fabs(actual.get<double>() - expected.get<double>()) <= 1e-4;
    }
    return actual == expected;
}

// Text is searched for a part, an array for an equal element. Other pairings, such as a number in
// a string, give false.
bool Contains(const json& actual, const json& expected) {
    if (actual.is_string() && expected.is_string()) {
        return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    }
    if (actual.is_array()) {
        for (const json& item : actual) {
            if (Equal(item, expected)) return true;
        }
    }
    return false;
}

}  // namespace

Driver::Driver(DriverHost& host) : host_(host) {
    // Lines logged before the driver existed are out of reach of expect-log.
    logCursor_ = Log::Count();
    AddCommand("wait", [this](const auto& a) { return Wait(a); });
    AddCommand("frames", [this](const auto& a) -> std::string {
        if (a.size() != 1) return "usage: frames N";
        double n = 0;
        if (auto error = ReadBounded(a[0], "N", MAX_FRAMES, true, n); !error.empty()) return error;
        host_.RunFrames(static_cast<int>(n));
        return "";
    });
    AddCommand("scene", [this](const auto& a) -> std::string {
        if (a.size() != 1) return "usage: scene NAME";
        // Checked here because World only logs a failed load; this way a wrong name fails the
        // script line.
        if (!Resources::HasJson("Scenes/" + a[0])) return "no scene \"" + a[0] + "\"";
        host_.GetWorld().LoadScene(a[0]);
        // LoadScene just records the name, and the swap happens at the end of a frame, so one
        // frame is run. Start hooks of the new scene wait for the frame after it.
        host_.RunFrames(1);
        return "";
    });
    AddCommand("expect", [this](const auto& a) { return Expect(a); });
    AddCommand("wait-until", [this](const auto& a) { return WaitUntil(a); });
    AddCommand("call", [this](const auto& a) { return Call(a); });
    AddCommand("expect-log", [this](const auto& a) { return ExpectLog(a); });
    AddCommand("expect-file", [this](const auto& a) { return ExpectFile(a); });
    AddCommand("set", [this](const auto& a) { return Set(a); });
    AddCommand("print", [this](const auto& a) -> std::string {
        if (a.size() != 1) return "usage: print PATH";
        PathResult read = ReadPath(host_.GetWorld(), a[0]);
        if (!read.ok) return read.error;
        Log::Info(a[0] + " = " + JsonText::Short(read.value.json, 4096));
        return "";
    });
    AddCommand("log", [](const auto& a) -> std::string {
        std::string text;
        for (const auto& w : a) text += (text.empty() ? "" : " ") + Unquote(w);
        Log::Info(text);
        return "";
    });
}

// Adding a name that exists replaces its command.
void Driver::AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

// Splits at blanks and tabs and keeps the quotes in the words, so that later steps can tell quoted
// text from bare text. A # outside quotes ends the line, even inside a word: a#b gives a. An
// unclosed quote runs to the end of the line.
std::vector<std::string> Driver::Tokenize(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    bool inQuotes = false;
    bool hasWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            current += c;
            // Both characters are copied, so an escaped quote does not close the text; Unquote
            // resolves the escape later.
            if (c == '\\' && i + 1 < line.size()) {
                current += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            }
            continue;
        }
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            if (hasWord) words.push_back(std::move(current));
            current.clear();
            hasWord = false;
            continue;
        }
        if (c == '"') inQuotes = true;
        current += c;
        hasWord = true;
    }
    if (hasWord) words.push_back(std::move(current));
    return words;
}

// A word without a quote at both ends comes back unchanged. Inside, \n becomes a line break and a
// backslash before another character yields that character.
std::string Driver::Unquote(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::string(word);
    std::string out;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        // The bound keeps the closing quote from being taken as escaped: a backslash directly
        // before it stays as a plain backslash.
        if (word[i] == '\\' && i + 2 < word.size()) {
            const char next = word[++i];
            out += next == 'n' ? '\n' : next;
            continue;
        }
        out += word[i];
    }
    return out;
}

std::string Driver::RunLine(std::string_view line) {
    auto words = Tokenize(TrimBlanks(line));
    // Blank lines and lines holding only a comment count as success.
    if (words.empty()) return "";
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return "unknown command \"" + words[0] + "\"";
    std::vector<std::string> args(words.begin() + 1, words.end());
    // An exception from a command becomes an ordinary failure text, so the script still reports
    // its line number.
    try {
        return it->second(args);
    } catch (const std::exception& e) {
        return std::string("command failed: ") + e.what();
    }
}

int Driver::RunScript(std::string_view text, std::string_view scriptName) {
    // Lines split by hand rather than through a string stream: the first
    // stream a process makes sets up the C++ locales, which keeps a further
    // quarter of a megabyte of the standard library resident.
    int number = 0;
    // A missing final line break is covered by taking the text size as the end, and a final line
    // break adds no extra empty line: for "a\n", start becomes 2, the size, and the loop ends.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::string error = RunLine(line);
        if (error.empty()) continue;
        std::fprintf(stderr, "%.*s:%d: %s\n  failed: %s\n", static_cast<int>(scriptName.size()), scriptName.data(),
                     number, std::string(TrimBlanks(line)).c_str(), error.c_str());
        Log::Error(std::string(scriptName) + ":" + std::to_string(number) + ": " + error);
        return 1;
    }
    return 0;
}

// An unreadable file gives 1, just like a failing script. No text together with an empty error is
// reported as a missing file.
int Driver::RunFile(const std::string& file) {
    std::string error;
    auto text = ReadRegularFile(file, MAX_SCRIPT_BYTES, error);
    if (!text) {
        std::fprintf(stderr, "cannot read script %s: %s\n", file.c_str(),
                     error.empty() ? "no such file" : error.c_str());
        return 1;
    }
    return RunScript(*text, file);
}

std::string Driver::Wait(const std::vector<std::string>& args) {
    double seconds = 0;
    if (args.size() != 1) return "usage: wait SECONDS";
    if (auto error = ReadBounded(args[0], "SECONDS", MAX_WAIT_SECONDS, false, seconds); !error.empty()) return error;
    const double frames = seconds / host_.FrameSeconds();
    // Rounds up to whole frames. The small deduction absorbs division noise: with frames of 0.1 s,
    // 0.25 s takes 3 frames, while a quotient of 6.0000001 still gives 6 and not 7.
    host_.RunFrames(static_cast<int>(std::ceil(frames - 1e-6)));
    return "";
}

std::string Driver::Expect(const std::vector<std::string>& args) {
    if (args.size() != 3) return "usage: expect PATH OP VALUE";
    json expected;
    if (!ParseValue(args[2], expected)) return "cannot read value " + JsonText::Cut(args[2]);
    PathResult read = ReadPath(host_.GetWorld(), args[0]);
    // An unreadable path fails for every operator, != included.
    if (!read.ok) return read.error;
    const json& actual = read.value.json;
    const std::string& op = args[1];
    bool pass = false;
    if (op == "==") pass = Equal(actual, expected);
    else if (op == "!=") pass = !Equal(actual, expected);
    else if (op == "contains") pass = Contains(actual, expected);
    else return "unknown operator " + op;
    if (pass) return "";
    return args[0] + " is " + JsonText::Short(actual) + ", expected " + op + " " + JsonText::Short(expected);
}

std::string Driver::WaitUntil(const std::vector<std::string>& args) {
    if (args.size() != 3 && args.size() != 4) return "usage: wait-until PATH OP VALUE [SECONDS]";
    double limit = DEFAULT_WAIT_UNTIL_SECONDS;
    if (args.size() == 4) {
        if (auto error = ReadBounded(args[3], "SECONDS", MAX_WAIT_SECONDS, false, limit); !error.empty()) return error;
    }
    json expected;
    // Tested before waiting, as a malformed value would otherwise use up the whole time limit.
    if (!ParseValue(args[2], expected)) return "cannot read value " + JsonText::Cut(args[2]);
    const std::vector<std::string> expectation(args.begin(), args.begin() + 3);
    const int frames = static_cast<int>(std::ceil(limit / host_.FrameSeconds()));
    // The first check comes before any frame, so a condition that already holds costs no game
    // time. Every failure text counts as "not yet", an unreadable path too, which lets a script
    // wait for an object to appear. With a limit of 2 s and frames of 0.5 s there are up to 4
    // frames and 5 checks.
    std::string last = Expect(expectation);
    for (int i = 0; i < frames && !last.empty(); ++i) {
        host_.RunFrames(1);
        last = Expect(expectation);
    }
    if (last.empty()) return "";
    return last + " (still after " + (args.size() == 4 ? args[3] : std::to_string(limit)) + " s)";
}

std::string Driver::Call(const std::vector<std::string>& args) {
    if (args.size() != 1) return "usage: call Class.Method";
    // The last dot separates the method, so dots earlier in the path belong to the component part.
    const auto dot = args[0].rfind('.');
    if (dot == std::string::npos) return "usage: call Class.Method";
    std::string error;
    Component* c = FindComponentByPath(host_.GetWorld(), args[0].substr(0, dot), error);
    if (!c) return error;
    const MethodInfo* method = c->Type() ? c->Type()->FindMethod(args[0].substr(dot + 1)) : nullptr;
    if (!method) return c->TypeName() + " has no method \"" + args[0].substr(dot + 1) + "\"";
    // Called with no arguments. A std::exception that leaves invoke is turned into a failed line
    // by RunLine.
    method->invoke(*c, {});
    return "";
}

std::string Driver::ExpectLog(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: expect-log TEXT";
    std::string needle;
    for (const auto& w : args) needle += (needle.empty() ? "" : " ") + Unquote(w);
    // In order, as line-matching tools do: the next expect-log looks after
    // the line this one matched, so two lines logged in one wait both match.
    const std::optional<std::size_t> found = Log::FindSince(logCursor_, needle);
    if (!found) return "no log line after the one the previous expect-log matched contains \"" + needle + "\"";
    // A match at index 12 makes the next search begin at 13; unmatched lines before it are passed
    // over for good. A failed search leaves the cursor where it was.
    logCursor_ = *found + 1;
    return "";
}

std::string Driver::ExpectFile(const std::vector<std::string>& args) {
    if (args.size() < 3 || args[1] != "contains") return "usage: expect-file NAME contains TEXT";
    std::string needle;
    // Words are joined by one blank each, so text with several blanks in a row must be quoted.
    for (std::size_t i = 2; i < args.size(); ++i) needle += (needle.empty() ? "" : " ") + Unquote(args[i]);
    if (args[0].find('/') != std::string::npos || args[0] == "..") return "file names have no folders";
    auto text = Storage::ReadText(args[0]);
    if (!text) return "no file \"" + args[0] + "\" in the data folder";
    if (text->find(needle) != std::string::npos) return "";
    return "file \"" + args[0] + "\" does not contain \"" + needle + "\"";
}

std::string Driver::Set(const std::vector<std::string>& args) {
    if (args.size() != 2) return "usage: set PATH VALUE";
    const auto dot = args[0].rfind('.');
    if (dot == std::string::npos) return "usage: set Class.field VALUE";
    std::string error;
    Component* c = FindComponentByPath(host_.GetWorld(), args[0].substr(0, dot), error);
    if (!c) return error;
    std::string parseError;
    // VALUE is read as JSON directly, not through ParseValue as in Expect; the quotes kept by
    // Tokenize make a quoted word a JSON string.
    auto value = JsonText::Parse(args[1], parseError);
    if (!value) return "VALUE must be JSON (" + parseError + ")";
    if (!SceneBuilder::SetField(*c, args[0].substr(dot + 1), *value, "driver")) return "cannot set " + args[0];
    return "";
}

}  // namespace kagi
