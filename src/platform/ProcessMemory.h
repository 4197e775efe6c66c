#pragma once
// How the C library's allocator serves this program, set once at start.

namespace kagi {

class ProcessMemory {
public:
    /// Blocks from this size on are mapped on their own (glibc), bytes.
    static constexpr int LARGE_BLOCK_BYTES = 256 * 1024;

    /// Called first thing in main. With glibc: pictures are large blocks that
    /// come and go (decodes, textures), so each gets its own mapping,
    /// returned to the system when freed, instead of staying resident in the
    /// heap (glibc raises its mapping threshold after the first such free);
    /// and every thread shares one heap: glibc gives each further thread
    /// (picture decoding, sound, ads) a heap of its own, and what a thread
    /// frees there stays resident for the whole run (the workers come and go
    /// with each scene, and the main thread, which frees their pictures,
    /// cannot reuse it). The threads seldom allocate at the same time, so one
    /// lock costs nothing measurable. Elsewhere (the web build's allocator)
    /// nothing is set.
    static void Tune();
};

}  // namespace kagi
