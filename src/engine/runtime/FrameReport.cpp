/*
 * Writes frame timings as text lines to a file that stays open for the object's life. Begin stores
 * a start time that End turns into a frame line, so Begin must run first; Mark can write in
 * between without disturbing that time.
 */
#include "engine/runtime/FrameReport.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace kagi {
namespace {

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

std::unique_ptr<FrameReport> FrameReport::FromEnvironment() {
    const char* path = std::getenv("KAGI_FRAME_REPORT");
    if (path == nullptr || *path == '\0') return nullptr;
    // Mode "w" empties an existing file, so each new report replaces the last one at that path.
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) return nullptr;
    return std::unique_ptr<FrameReport>(new FrameReport(file));
}

FrameReport::~FrameReport() { std::fclose(file_); }

void FrameReport::Begin() { start_ = MonotonicSeconds(); }

void FrameReport::End(bool drawn) {
    const double now = MonotonicSeconds();
    std::fprintf(file_, "%.6f %.6f %.6f %d\n", start_, now - start_, ProcessCpuSeconds(), drawn ? 1 : 0);
    // Flushing per line keeps finished frames readable even if the process dies later.
    std::fflush(file_);
}

void FrameReport::Mark(std::string_view name) {
    std::string word(name);
    // "load scene" becomes "load_scene", so a mark stays one line with one name field.
    for (char& c : word) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    }
    std::fprintf(file_, "# %.6f %s\n", MonotonicSeconds(), word.c_str());
    std::fflush(file_);
}

}  // namespace kagi
