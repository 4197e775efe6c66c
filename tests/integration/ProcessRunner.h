#pragma once
// Runs the real kagi binary headless in a private data folder and captures
// its exit code and standard error.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// KAGI_TEST_SANITIZED: a build with AddressSanitizer or ThreadSanitizer (gcc
// defines __SANITIZE_*__, clang answers __has_feature), whose runs take 15 to
// 30 times as long.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KAGI_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KAGI_TEST_SANITIZED 1
#endif
#endif

namespace kagi::test {

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< standard error and standard output, merged
};

/// A fresh temporary folder, removed when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string base = (std::filesystem::temp_directory_path() / "kagi-it-XXXXXX").string();
        path_ = mkdtemp(base.data()) ? base : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Writes `text` to `file`.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

/// Whole file as bytes; empty when missing.
inline std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs kagi with `arguments` (already shell-safe: tests pass fixed words and
/// temporary paths without spaces), headless, with XDG_DATA_HOME in `data`
/// and no --data-dir: kagi picks its data folder itself.
inline RunResult RunKagiWithOwnDataFolder(const std::string& arguments, const std::filesystem::path& data) {
    const std::string command = "XDG_DATA_HOME='" + data.string() + "' SDL_AUDIODRIVER=dummy '" +
                                std::string(KAGI_BINARY) + "' --headless " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// RunKagiWithOwnDataFolder with the data folder `data`/kagi (--data-dir).
inline RunResult RunKagi(const std::string& arguments, const std::filesystem::path& data) {
    return RunKagiWithOwnDataFolder("--data-dir '" + (data / "kagi").string() + "' " + arguments, data);
}

/// What the game builds from the bundled stage file (`kagi --write-stage`):
/// "Data/Event", "Data/Hint", "Scenes/MainScene.json", ... under the folder
/// returned, written once per test program.
inline const std::filesystem::path& BuiltStage() {
    static const TempFolder folder;
    static const std::filesystem::path built = [] {
        const std::filesystem::path out = folder.path() / "built";
        RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --write-stage '" + out.string() + "'",
                folder.path());
        return out;
    }();
    return built;
}

/// The lines of `text`, without their LFs.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// `lines` as one text, each ended by LF (a script).
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

/// Appends `lines` to `to`.
inline void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

/// The whole number in the environment variable `name`; `fallback` when unset or empty.
inline unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

/// The fixture resource folder `name` under tests/fixtures.
inline std::string Fixture(const std::string& name) { return std::string(KAGI_SOURCE_DIR) + "/tests/fixtures/" + name; }

/// Plays the walkthrough `name` of tests/integration/scripts/ on the bundled
/// assets, with `data` as data folder and `extra` options. The same file runs
/// by hand: build/kagi --headless --resources assets --data-dir DIR --script tests/integration/scripts/NAME
inline RunResult RunWalkthrough(const std::string& name, const std::filesystem::path& data,
                                const std::string& extra = "") {
    const std::string source(KAGI_SOURCE_DIR);
    return RunKagi("--resources '" + source + "/assets' --script '" + source + "/tests/integration/scripts/" + name +
                       "' " + extra,
                   data);
}

}  // namespace kagi::test
