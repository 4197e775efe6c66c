#pragma once
// The process's memory as the system and the allocator count it, and the
// trend of a series of samples: what the soak uses to tell flat memory from
// a leak. The resident set is what the system sees (it also moves with the
// allocator's own blocks and pages first touched); the heap in use is what
// the program holds, so a leak shows there first.

#include <cstddef>
#include <string>
#include <vector>

namespace kagi {

/// One reading of the process's memory at a frame.
struct MemorySample {
    long long frame = 0;
    long long residentKb = 0;  ///< resident set, kilobytes
    long long heapKb = 0;      ///< heap the program holds (allocated, not yet freed), kilobytes
    std::string group;         ///< what the memory belongs to at the sample (the stage played); "" for one group
};

/// Which reading of the samples a trend follows.
enum class MemoryReading { Resident, Heap };

class ProcessMemory {
public:
    /// Resident set size now, kilobytes; 0 where the system does not say
    /// (read from /proc/self/statm).
    static long long ResidentKb();
    /// Highest resident set size of the process so far, kilobytes; 0 where
    /// the system does not say (VmHWM of /proc/self/status).
    static long long PeakResidentKb();
    /// Heap the program holds now, kilobytes, over every arena of the C
    /// library's allocator (small blocks and mapped ones, not the free space
    /// the allocator keeps); 0 where the allocator does not say.
    static long long HeapInUseKb();
    /// The three readings now.
    static MemorySample Sample(long long frame);
    /// Least-squares slope of `reading` of `samples` against frames, in
    /// kilobytes per `perFrames` frames, fitted within each group of samples
    /// (about its own means) and pooled, so that groups that hold different
    /// amounts (the stages, played by turns) are no trend; 0 for fewer than
    /// two samples or samples all at one frame within every group.
    static double SlopeKb(const std::vector<MemorySample>& samples, MemoryReading reading, double perFrames);
};

}  // namespace kagi
