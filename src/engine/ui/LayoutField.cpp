#include "engine/ui/LayoutField.h"

#include <atomic>

namespace kagi {
namespace {
// Main-thread state in practice; atomic so a stray read from another thread is harmless.
std::atomic<std::uint64_t> g_layoutVersion{1};
}  // namespace

std::uint64_t LayoutVersion() { return g_layoutVersion.load(std::memory_order_relaxed); }

void BumpLayoutVersion() { g_layoutVersion.fetch_add(1, std::memory_order_relaxed); }

}  // namespace kagi
