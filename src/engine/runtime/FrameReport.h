#pragma once
// A line per window frame written to a file, for the window benchmarks
// (bench/window_bench.py): set KAGI_FRAME_REPORT=FILE. Each line is
//
//   <start> <work> <cpu> <drawn>
//
// start: the frame's start on the monotonic clock (CLOCK_MONOTONIC), seconds;
// work: seconds the frame took before the loop waited for the next one;
// cpu: CPU time of the whole process so far (every thread), seconds;
// drawn: 1 when the frame was presented, 0 when it drew nothing.
//
// A driver script played in a window may add mark lines between them,
// `# <seconds> <name>` (monotonic clock as above; name without spaces),
// that tell which frames a stretch of the script ran.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kagi {

class FrameReport {
public:
    /// The report KAGI_FRAME_REPORT names, or null when it is unset or cannot be written.
    static std::unique_ptr<FrameReport> FromEnvironment();
    ~FrameReport();

    /// Marks the start of a frame.
    void Begin();
    /// Writes the line of the frame begun last.
    void End(bool drawn);
    /// Writes a mark line `# <now> <name>` (spaces in `name` become '_').
    void Mark(std::string_view name);

private:
    explicit FrameReport(std::FILE* file) : file_(file) {}
    std::FILE* file_;
    double start_ = 0.0;
};

}  // namespace kagi
