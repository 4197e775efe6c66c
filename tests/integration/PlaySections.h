#pragma once
// The stage's playthrough (tests/integration/scripts/stage_playthrough.txt)
// in its sections, for tests that play on from a saved state: each section
// saves the progress once at most, and its "#> " and "#< " lines get a game
// continued from the title (continue_game.txt) to where the section begins
// and ends. Also what those tests read back: the saved tables, the shipped
// hints, the values a script printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "ProcessRunner.h"

namespace kagi::test {

namespace fs = std::filesystem;

inline const fs::path kScripts = fs::path(KAGI_SOURCE_DIR) / "tests/integration/scripts";

struct Section {
    std::vector<std::string> lines;
    /// Its "#> " and "#< " lines without their marks.
    std::vector<std::string> before, after;
};

/// The playthrough in sections; the new game after it is part of the last one.
struct Play {
    std::vector<std::string> start;  ///< the lines before the first section: a new game from the title
    std::vector<Section> sections;

    static Play Read() {
        const auto lines = Lines(ReadFileText(kScripts / "stage_playthrough.txt"));
        Play play;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool begins = i > 0 && lines[i - 1].empty() && lines[i].starts_with("# ");
            if (begins) play.sections.emplace_back();
            if (play.sections.empty()) {
                play.start.push_back(lines[i]);
                continue;
            }
            Section& section = play.sections.back();
            section.lines.push_back(lines[i]);
            if (lines[i].starts_with("#> ")) section.before.push_back(lines[i].substr(3));
            if (lines[i].starts_with("#< ")) section.after.push_back(lines[i].substr(3));
        }
        if (!play.sections.empty())
            Append(play.sections.back().lines, Lines(ReadFileText(kScripts / "stage_start_over.txt")));
        return play;
    }

    /// The whole play from a new game.
    std::vector<std::string> Whole() const { return From(0, false); }

    /// Section `k` alone: from a new game for the first, else in a game
    /// continued from the title, with its "#> " and "#< " lines.
    std::vector<std::string> Only(std::size_t k) const {
        std::vector<std::string> script = k == 0 ? start : Lines(ReadFileText(kScripts / "continue_game.txt"));
        if (k > 0) Append(script, sections[k].before);
        Append(script, sections[k].lines);
        if (k > 0) Append(script, sections[k].after);
        return script;
    }

    /// Sections `first`.. to the end; `continued`: in a game continued from the title.
    std::vector<std::string> From(std::size_t first, bool continued) const {
        std::vector<std::string> script = continued ? Lines(ReadFileText(kScripts / "continue_game.txt")) : start;
        if (continued) Append(script, sections[first].before);
        for (std::size_t k = first; k < sections.size(); ++k) {
            Append(script, sections[k].lines);
            if (continued && k == first) Append(script, sections[k].after);
        }
        return script;
    }
};

/// The saved progress: the event, item and kept-state tables as the files hold them ("" when absent).
struct Saved {
    std::string event, item, kept;
    bool operator==(const Saved&) const = default;

    static Saved In(const fs::path& data) {
        return {ReadFileText(data / "kagi" / "Event"), ReadFileText(data / "kagi" / "Item"),
                ReadFileText(data / "kagi" / "KeptState")};
    }
    /// The second classroom's light as kept: "On" or "Off" (its start, when nothing is kept).
    std::string Light() const {
        for (const std::string& line : Lines(kept)) {
            const auto comma = line.find(',');
            if (comma != std::string::npos && line.substr(0, comma).ends_with(LIGHT)) return line.substr(comma + 1);
        }
        return "Off";
    }
    /// The switch of that light, and the driver's path to its state.
    static constexpr const char* LIGHT = "LightSwitchGroup";
    static constexpr const char* LIGHT_STATE = "LightSwitchGroup:EventSwitch.SwitchState";
    /// The ids of the items, as the driver prints a list (["i1002","i1014"]).
    std::string ItemList() const {
        std::string list;
        const auto lines = Lines(item);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            list += std::string(list.empty() ? "" : ",") + "\"" + lines[i].substr(0, lines[i].find(',')) + "\"";
        }
        return "[" + list + "]";
    }
};

/// Everything in the saves folder but the temporary files the start sweeps: name and bytes.
inline std::string FolderKey(const fs::path& data) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "kagi", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".kagi-tmp.") != std::string::npos) continue;
        files[name] = ReadFileText(entry.path());
    }
    std::string key;
    for (const auto& [name, bytes] : files) key += name + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
    return key;
}

/// A data folder of its own, on /dev/shm when there is one.
class ShmFolder {
public:
    ShmFolder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "kagi-kill-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ShmFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// Starts the game headless on `script` with `data` as its data folder; its output goes nowhere.
inline pid_t Start(const fs::path& data, const fs::path& script) {
    const std::string binary(KAGI_BINARY);
    const std::string resources = std::string(KAGI_SOURCE_DIR) + "/assets";
    const std::string saves = (data / "kagi").string();
    const std::string scriptPath = script.string();
    const std::string xdg = "XDG_DATA_HOME=" + data.string();
    const pid_t child = fork();
    if (child != 0) return child;
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    char* argv[] = {
        const_cast<char*>(binary.c_str()),    const_cast<char*>("--headless"),       const_cast<char*>("--resources"),
        const_cast<char*>(resources.c_str()), const_cast<char*>("--data-dir"),       const_cast<char*>(saves.c_str()),
        const_cast<char*>("--script"),        const_cast<char*>(scriptPath.c_str()), nullptr};
    char* envp[] = {const_cast<char*>(xdg.c_str()), const_cast<char*>("SDL_AUDIODRIVER=dummy"), nullptr};
    execve(binary.c_str(), argv, envp);
    _exit(127);
}

/// Forgets the wall the player left (the Settings' LastView in `data`), so
/// that Continue enters at the first view, where a section's "#> " lines
/// start from; the progress stays as it is.
inline void ForgetTheWallLeft(const fs::path& data) {
    const fs::path file = data / "kagi" / "Settings";
    if (!fs::exists(file)) return;
    const std::string bom = "\xEF\xBB\xBF";
    std::string text = ReadFileText(file);
    const bool hasBom = text.starts_with(bom);
    if (hasBom) text.erase(0, bom.size());
    std::vector<std::string> lines = Lines(text);
    if (lines.empty()) return;
    auto fields = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (char c : line) {
            if (c == ',') out.emplace_back();
            else out.back() += c;
        }
        return out;
    };
    const std::vector<std::string> header = fields(lines[0]);
    const auto at = std::find(header.begin(), header.end(), "LastView");
    if (at == header.end()) return;
    const std::size_t column = static_cast<std::size_t>(at - header.begin());
    std::string out = hasBom ? bom : "";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> row = fields(lines[i]);
        if (i > 0 && column < row.size()) row[column].clear();
        for (std::size_t k = 0; k < row.size(); ++k) out += (k > 0 ? "," : "") + row[k];
        if (i + 1 < lines.size()) out += "\n";
    }
    WriteFile(file, out);
}

/// Plays `lines` on `data`; the run must pass without an error, and its
/// warnings are exactly one line for each of `warnings` (a part of the line).
inline RunResult PlayScript(const fs::path& data, const fs::path& scripts, const std::vector<std::string>& lines,
                            const std::string& what, const std::vector<std::string>& warnings = {}) {
    const fs::path script = scripts / "play.txt";
    WriteFile(script, Joined(lines));
    ForgetTheWallLeft(data);
    RunResult r = RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" + script.string() +
                              "'",
                          data);
    EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << what << "\n" << r.output;
    std::vector<std::string> logged;
    for (const std::string& line : Lines(r.output)) {
        if (line.starts_with("[warning]")) logged.push_back(line);
    }
    EXPECT_EQ(logged.size(), warnings.size()) << what << "\n" << r.output;
    for (const std::string& part : warnings) {
        const bool found = std::any_of(logged.begin(), logged.end(), [&part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
        EXPECT_TRUE(found) << what << ": no warning says " << part << "\n" << r.output;
    }
    return r;
}

inline std::vector<std::pair<std::string, std::string>> Rows(const std::string& table) {
    std::vector<std::pair<std::string, std::string>> rows;
    const auto lines = Lines(table);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos) rows.emplace_back(line.substr(0, comma), line);
    }
    return rows;
}

/// The shipped nudges (the Text column) by event id, their written "\n" made line breaks as the game shows them.
inline std::map<std::string, std::string> Hints() {
    std::map<std::string, std::string> hints;
    for (const auto& [id, line] : Rows(ReadFileText(BuiltStage() / "Data/Hint"))) {
        const std::size_t start = id.size() + 1;
        std::string text = line.substr(start, line.find(',', start) - start);
        for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
        hints[id] = text;
    }
    return hints;
}

/// The values printed for `path` ("[info] PATH = VALUE"), in order, JSON strings decoded.
inline std::vector<std::string> Printed(const std::string& output, const std::string& path) {
    std::vector<std::string> values;
    const std::string mark = "[info] " + path + " = ";
    for (const std::string& line : Lines(output)) {
        if (!line.starts_with(mark)) continue;
        std::string value = line.substr(mark.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            std::string decoded;
            for (std::size_t i = 1; i + 1 < value.size(); ++i) {
                if (value[i] == '\\' && i + 2 < value.size()) {
                    const char c = value[++i];
                    decoded += c == 'n' ? '\n' : c;
                } else {
                    decoded += value[i];
                }
            }
            value = decoded;
        }
        values.push_back(value);
    }
    return values;
}

/// Event ids in the order of the shipped event table (the order the hint button follows).
inline std::vector<std::string> EventOrder() {
    std::vector<std::string> ids;
    for (const auto& [id, line] : Rows(ReadFileText(BuiltStage() / "Data/Event"))) ids.push_back(id);
    return ids;
}

/// Ids whose saved row says done ("Id,IsDone,...").
inline std::set<std::string> DoneInTable(const std::string& table) {
    std::set<std::string> done;
    for (const auto& [id, line] : Rows(table)) {
        if (line.starts_with(id + ",True")) done.insert(id);
    }
    return done;
}

/// Driver lines that print every event point's done flag.
inline std::vector<std::string> PrintDoneFlags(const std::vector<std::string>& ids) {
    std::vector<std::string> lines;
    for (const std::string& id : ids) lines.push_back("print " + id + ":EventPoint.IsDone");
    return lines;
}

/// What a state of play is: the events done, the items held, in order, and
/// the second classroom's light.
struct Progress {
    std::set<std::string> done;
    std::string items;  ///< as the driver prints a list: ["i1002","i1014"]
    std::string light = "Off";
    bool operator==(const Progress&) const = default;

    static Progress Of(const Saved& saved) { return {DoneInTable(saved.event), saved.ItemList(), saved.Light()}; }
};

}  // namespace kagi::test
