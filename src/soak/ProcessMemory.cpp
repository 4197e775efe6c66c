/*
 * Reads the process's memory from /proc and the C library's allocator, and fits a trend through a
 * series of samples. A reading whose source is unavailable comes back as 0, so 0 means unknown.
 * Sample leaves the group blank; a caller that wants stages kept apart in SlopeKb must fill it in.
 */
#include "soak/ProcessMemory.h"

#include <map>

#include <fstream>
#include <sstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace kagi {

long long ProcessMemory::ResidentKb() {
    std::ifstream in("/proc/self/statm");
    long long totalPages = 0;
    long long residentPages = 0;
    if (!(in >> totalPages >> residentPages)) return 0;
    const long pageBytes = sysconf(_SC_PAGESIZE);
    // The file counts pages: with 4096-byte pages, 500 resident pages give 500 * 4 = 2000 KB.
    return pageBytes > 0 ? residentPages * (pageBytes / 1024) : 0;
}

long long ProcessMemory::PeakResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long long kb = 0;
        fields >> kb;
        return kb;
    }
    return 0;
}

long long ProcessMemory::HeapInUseKb() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

MemorySample ProcessMemory::Sample(long long frame) { return {frame, ResidentKb(), HeapInUseKb(), {}}; }

double ProcessMemory::SlopeKb(const std::vector<MemorySample>& samples, MemoryReading reading, double perFrames) {
    if (samples.size() < 2) return 0.0;
    auto value = [reading](const MemorySample& s) {
        return static_cast<double>(reading == MemoryReading::Heap ? s.heapKb : s.residentKb);
    };
    // Each group holds its own amount of memory: the trend is fitted within
    // each group's samples, about that group's own means, and pooled.
    struct Means {
        double x = 0.0, y = 0.0, n = 0.0;
    };
    std::map<std::string, Means> means;
    for (const MemorySample& s : samples) {
        Means& m = means[s.group];
        m.x += static_cast<double>(s.frame);
        m.y += value(s);
        m.n += 1.0;
    }
    for (auto& [group, m] : means) {
        m.x /= m.n;
        m.y /= m.n;
    }
    double sxy = 0.0;
    double sxx = 0.0;
    for (const MemorySample& s : samples) {
        const Means& m = means[s.group];
        const double dx = static_cast<double>(s.frame) - m.x;
        // Samples of 10 and 12 KB at frames 0 and 100 have means 50 and 11, so sxy is 100 and sxx
        // 5000: 0.02 KB per frame, or 20 KB per 1000 frames. A second group steady at 500 KB adds
        // nothing to sxy, only to sxx, and so flattens the pooled slope.
        sxy += dx * (value(s) - m.y);
        sxx += dx * dx;
    }
    return sxx > 0.0 ? sxy / sxx * perFrames : 0.0;
}

}  // namespace kagi
