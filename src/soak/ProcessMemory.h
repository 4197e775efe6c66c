#pragma once
// The process's memory as the system counts it, and the trend of a series
// of samples: what the soak uses to tell flat memory from a leak.

#include <cstddef>
#include <vector>

namespace kagi {

/// One reading of the resident set at a frame.
struct MemorySample {
    long long frame = 0;
    long long residentKb = 0;
};

class ProcessMemory {
public:
    /// Resident set size now, kilobytes; 0 where the system does not say
    /// (read from /proc/self/statm).
    static long long ResidentKb();
    /// Highest resident set size of the process so far, kilobytes; 0 where
    /// the system does not say (VmHWM of /proc/self/status).
    static long long PeakResidentKb();
    /// Least-squares slope of `samples` (resident kilobytes against frames),
    /// in kilobytes per `perFrames` frames; 0 for fewer than two samples or
    /// samples all at one frame.
    static double SlopeKb(const std::vector<MemorySample>& samples, double perFrames);
};

}  // namespace kagi
