// libFuzzer's entry point for one target, chosen when compiling
// (-DKAGI_FUZZ_TARGET=FuzzTableParser); built only with KAGI_FUZZ. Its
// extension keeps it out of the test programs, which glob *.cpp.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kagi::fuzz::KAGI_FUZZ_TARGET(data, size);
}
