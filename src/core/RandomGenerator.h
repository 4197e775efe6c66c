#pragma once
// Short random strings from a fixed alphabet: the keys under which interface
// locks and player-input locks are taken and released. Main thread only.

#include <random>
#include <string>

namespace kagi {

class RandomGenerator {
public:
    /// Upper-case letters, lower-case letters, digits (62 characters).
    static constexpr const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int CHAR_COUNT = 62;
    static constexpr int DEFAULT_LENGTH = 8;

    /// An 8-character key.
    static std::string String() { return String(DEFAULT_LENGTH); }
    /// `length` (0 or more) characters, each drawn uniformly from `chars`.
    static std::string String(int length);
    /// An 8-character key that `held` (a map or set keyed by string) does not
    /// hold yet, so that a key always names exactly one lock.
    template <class Keyed>
    static std::string UnusedKey(const Keyed& held) {
        std::string key = String();
        while (held.contains(key)) key = String();
        return key;
    }

private:
    /// The one generator of the process, seeded from the clock and the OS on first use.
    static std::mt19937& random();
};

}  // namespace kagi
