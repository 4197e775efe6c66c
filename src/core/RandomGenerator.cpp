/*
 * Draws key characters from one shared Mersenne Twister, built by a lambda when first needed.
 */
#include "core/RandomGenerator.h"

#include <cassert>
#include <chrono>

namespace kagi {

std::mt19937& RandomGenerator::random() {
    static std::mt19937 generator = [] {
        std::random_device device;
        const auto now = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), now};
        return std::mt19937(seed);
    }();
    return generator;
}

std::string RandomGenerator::String(int length) {
    assert(length >= 0 && "RandomGenerator::String: negative length");
    // With asserts compiled out, a negative length also ends here with an empty string, before the
    // cast to an unsigned size.
    if (length <= 0) return {};
    std::uniform_int_distribution<int> index(0, CHAR_COUNT - 1);
    std::string out(static_cast<std::size_t>(length), ' ');
    for (char& c : out) c = chars[index(random())];
    return out;
}

}  // namespace kagi
