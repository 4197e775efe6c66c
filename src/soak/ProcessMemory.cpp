#include "soak/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace kagi {

long long ProcessMemory::ResidentKb() {
    std::ifstream in("/proc/self/statm");
    long long totalPages = 0;
    long long residentPages = 0;
    if (!(in >> totalPages >> residentPages)) return 0;
    const long pageBytes = sysconf(_SC_PAGESIZE);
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

double ProcessMemory::SlopeKb(const std::vector<MemorySample>& samples, double perFrames) {
    if (samples.size() < 2) return 0.0;
    double meanX = 0.0;
    double meanY = 0.0;
    for (const MemorySample& s : samples) {
        meanX += static_cast<double>(s.frame);
        meanY += static_cast<double>(s.residentKb);
    }
    const double n = static_cast<double>(samples.size());
    meanX /= n;
    meanY /= n;
    double sxy = 0.0;
    double sxx = 0.0;
    for (const MemorySample& s : samples) {
        const double dx = static_cast<double>(s.frame) - meanX;
        sxy += dx * (static_cast<double>(s.residentKb) - meanY);
        sxx += dx * dx;
    }
    return sxx > 0.0 ? sxy / sxx * perFrames : 0.0;
}

}  // namespace kagi
