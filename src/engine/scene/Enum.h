#pragma once
// Names of enumerations for scene data and the driver, and flag sets.
//
//   enum class SoundType { Done, GetItem, Select, GameClear };
//   KAGI_ENUM_NAMES(kagi::SoundType, Done, GetItem, Select, GameClear)
//
// A flag enumeration lists bit values (None = 0, Left = 1, Right = 2, ...);
// `Flags<E>` holds a set of them. In scene data a flag set is a list of names
// (["Left", "Back"]) or an integer.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kagi {

template <class E>
struct EnumTraits;  // specialised by KAGI_ENUM_NAMES

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::Names();
};

/// Name of an enumeration value, or its number as text.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::Names()) {
        if (v == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

/// Value of a name; false when the name is unknown.
template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [n, v] : EnumTraits<E>::Names()) {
        if (n == name) {
            out = v;
            return true;
        }
    }
    return false;
}

/// Value of a word of the command line or the driver: a name compared
/// without regard to case ("noreward", "NoReward" and "NOREWARD" all name
/// NoReward); false, with `out` unchanged, when no name matches.
template <NamedEnum E>
bool EnumFromWord(std::string_view word, E& out) {
    for (const auto& [n, v] : EnumTraits<E>::Names()) {
        if (std::equal(n.begin(), n.end(), word.begin(), word.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            out = v;
            return true;
        }
    }
    return false;
}

/// The word of a value as the command line writes it: its name in lower case ("noreward").
template <NamedEnum E>
std::string EnumWord(E value) {
    std::string word = EnumName(value);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

/// A set of flag values of enumeration E.
template <class E>
class Flags {
public:
    using Bits = std::underlying_type_t<E>;
    constexpr Flags() = default;
    constexpr Flags(E flag) : bits_(static_cast<Bits>(flag)) {}
    constexpr explicit Flags(Bits bits) : bits_(bits) {}

    constexpr Bits bits() const { return bits_; }
    /// True when every flag of `other` is set.
    constexpr bool Has(Flags other) const { return other.bits_ != 0 && (bits_ & other.bits_) == other.bits_; }
    /// True when any flag of `other` is set.
    constexpr bool Any(Flags other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr Flags operator|(Flags o) const { return Flags(static_cast<Bits>(bits_ | o.bits_)); }
    constexpr Flags operator&(Flags o) const { return Flags(static_cast<Bits>(bits_ & o.bits_)); }
    constexpr Flags operator~() const { return Flags(static_cast<Bits>(~bits_)); }
    constexpr Flags& operator|=(Flags o) {
        bits_ = static_cast<Bits>(bits_ | o.bits_);
        return *this;
    }
    constexpr Flags& operator&=(Flags o) {
        bits_ = static_cast<Bits>(bits_ & o.bits_);
        return *this;
    }
    friend constexpr bool operator==(Flags a, Flags b) = default;

private:
    Bits bits_ = 0;
};

}  // namespace kagi

#define KAGI_ENUM_DETAIL_ENTRY(E, v) \
    std::pair<std::string_view, E> { #v, E::v }
#define KAGI_ENUM_DETAIL_1(E, a)                                                                             KAGI_ENUM_DETAIL_ENTRY(E, a)
#define KAGI_ENUM_DETAIL_2(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_1(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_3(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_2(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_4(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_3(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_5(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_4(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_6(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_5(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_7(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_6(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_8(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_7(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_9(E, a, ...)                                                                        KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_8(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_10(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_9(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_11(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_10(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_12(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_11(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_13(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_12(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_14(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_13(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_15(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_14(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_16(E, a, ...)                                                                       KAGI_ENUM_DETAIL_ENTRY(E, a), KAGI_ENUM_DETAIL_15(E, __VA_ARGS__)
#define KAGI_ENUM_DETAIL_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, N, ...) N
#define KAGI_ENUM_DETAIL_LIST(E, ...)                                                                         \
    KAGI_ENUM_DETAIL_PICK(__VA_ARGS__, KAGI_ENUM_DETAIL_16, KAGI_ENUM_DETAIL_15, KAGI_ENUM_DETAIL_14,         \
                          KAGI_ENUM_DETAIL_13, KAGI_ENUM_DETAIL_12, KAGI_ENUM_DETAIL_11, KAGI_ENUM_DETAIL_10, \
                          KAGI_ENUM_DETAIL_9, KAGI_ENUM_DETAIL_8, KAGI_ENUM_DETAIL_7, KAGI_ENUM_DETAIL_6,     \
                          KAGI_ENUM_DETAIL_5, KAGI_ENUM_DETAIL_4, KAGI_ENUM_DETAIL_3, KAGI_ENUM_DETAIL_2,     \
                          KAGI_ENUM_DETAIL_1)                                                                 \
    (E, __VA_ARGS__)

/// Declares the names of enumeration E (up to 16 values). Use at global scope.
#define KAGI_ENUM_NAMES(E, ...)                                                                                    \
    template <>                                                                                                    \
    struct kagi::EnumTraits<E> {                                                                                   \
        static const std::vector<std::pair<std::string_view, E>>& Names() {                                        \
            static const std::vector<std::pair<std::string_view, E>> names{KAGI_ENUM_DETAIL_LIST(E, __VA_ARGS__)}; \
            return names;                                                                                          \
        }                                                                                                          \
    };
