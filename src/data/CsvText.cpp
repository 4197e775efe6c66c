/*
 * Turns table text into values and back. Text to be loaded goes through Prepare and then Split,
 * and each field through the Read overload for its type; the Write overloads append the reverse
 * form to a string. FindEncodingFault and CountLineFeeds scan text eight bytes at a time where
 * they can. No state is kept between calls, but Prepare and Split hand out views, so the caller's
 * text and storage must outlive them.
 */
#include "data/CsvText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include <cxxabi.h>

#include "engine/text/Blank.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf8.h"

namespace kagi {
namespace {

// Number fields tolerate surrounding blanks and a leading "+".
std::string_view NumberField(std::string_view field) {
    // Blanks go first so that a sign behind them is seen: " +5 " becomes "5". In "+-5" the plus
    // stays, because dropping it would turn the field into a valid -5.
    field = TrimBlanks(field);
    if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
    return field;
}

// Only `a` is lowered, so `b` must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
}

// "nan", "inf" and "infinity" (any case, with or without "-") read as what they
// name, so that a table's range check replaces such a value with its default
// and keeps the rest of the row; NumberText itself refuses them.
template <class N>
bool ReadNotFinite(std::string_view field, N& value) {
    const bool negative = !field.empty() && field.front() == '-';
    if (negative) field.remove_prefix(1);
    N named = 0;
    if (EqualsIgnoringCase(field, "nan")) {
        named = std::numeric_limits<N>::quiet_NaN();
    } else if (EqualsIgnoringCase(field, "inf") || EqualsIgnoringCase(field, "infinity")) {
        named = std::numeric_limits<N>::infinity();
    } else {
        // `value` is still untouched here, so ReadNumber can go on and parse the same field as an
        // ordinary number.
        return false;
    }
    value = negative ? -named : named;
    return true;
}

template <class N>
bool ReadNumber(std::string_view field, N& value) {
    field = NumberField(field);
    if (field.empty()) {
        value = 0;
        return true;
    }
    // Integer types have no NaN or infinity (numeric_limits yields 0 for them), so these words are
    // tried for float and double only.
    if constexpr (std::is_floating_point_v<N>) {
        if (ReadNotFinite(field, value)) return true;
    }
    return NumberText::Parse(field, value);
}

// Skips, eight bytes at a time, ASCII bytes other than NUL; returns the
// position of the first byte that needs a closer look (or `size`).
std::size_t SkipPlainAscii(const unsigned char* bytes, std::size_t i, std::size_t size) {
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        // A zero byte minus 1 gives 0xFF, whose high bit passes both masks, while 0x41 gives 0x40
        // and leaves nothing. A tail shorter than eight bytes is never examined here; the caller
        // steps through it.
        const bool hasZero = ((word - ONES) & ~word & HIGHS) != 0;
        if ((word & HIGHS) != 0 || hasZero) break;
        i += 8;
    }
    return i;
}

}  // namespace

std::string_view CsvText::SkipBom(std::string_view text) {
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    return text;
}

std::string_view CsvText::Prepare(std::string_view text, std::string& storage, std::size_t& firstLine) {
    text = SkipBom(text);
    const std::string_view trimmed = TrimBlanks(text);
    // Counts the line feeds cut from the front: for "\n\nId" the first kept line is 3. The pointer
    // difference requires `trimmed` to be a view into `text`.
    firstLine = 1 +
                static_cast<std::size_t>(std::count(text.begin(), text.begin() + (trimmed.data() - text.data()), '\n'));
    if (trimmed.find('\r') == std::string_view::npos) return trimmed;
    // Storage is written only when a CR was found, and must not be the buffer behind `text`, which
    // is still being read.
    storage.clear();
    storage.reserve(trimmed.size());
    std::copy_if(trimmed.begin(), trimmed.end(), std::back_inserter(storage), [](char c) { return c != '\r'; });
    return storage;
}

// Lines are short: a plain loop beats a library search per field.
void CsvText::Split(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != separator) continue;
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    // The rest after the last separator is a field too, even when empty: "a," gives "a" and "",
    // and an empty line gives one empty field.
    fields.push_back(line.substr(start));
}

// Eight bytes at a time: a byte equal to LF becomes 0 after the xor, and the
// masked sum sets the high bit of exactly the non-zero bytes.
std::size_t CsvText::CountLineFeeds(std::string_view text) {
    constexpr std::uint64_t LFS = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t LOWS = 0x7F7F7F7F7F7F7F7FULL;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        const std::uint64_t x = word ^ LFS;
        // No carry crosses into the next byte, as 0x7F + 0x7F is only 0xFE. An LF is 0 after the
        // xor and sums to 0x7F, high bit clear, so it is counted; 'A' becomes 0x4B and sums to
        // 0xCA. Or-ing x covers bytes such as 0x8A, whose low seven bits are 0 after the xor.
        const std::uint64_t nonZero = ((x & LOWS) + LOWS) | x;
        count += static_cast<std::size_t>(std::popcount(~nonZero & ~LOWS));
    }
    for (; i < text.size(); ++i) count += text[i] == '\n' ? 1 : 0;
    return count;
}

std::optional<CsvTextFault> CsvText::FindEncodingFault(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    auto fault = [&](std::size_t at, std::string_view what) {
        // Lines are counted only once a fault is found, so a text without one is not scanned
        // twice.
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        return CsvTextFault{static_cast<std::size_t>(line), what};
    };
    for (std::size_t i = 0; i < size;) {
        i = SkipPlainAscii(bytes, i, size);
        if (i == size) break;
        if (bytes[i] == 0) return fault(i, "NUL byte");
        // Plain characters that share a word with a NUL or a multi-byte character, or lie in the
        // last few bytes, are passed one by one before the fast scan is tried again.
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8::WellFormedLength(text, i);
        if (length == 0) return fault(i, "invalid UTF-8");
        i += length;
    }
    return std::nullopt;
}

bool CsvText::Read(std::string_view field, std::int32_t& value) { return ReadNumber(field, value); }
bool CsvText::Read(std::string_view field, float& value) { return ReadNumber(field, value); }
bool CsvText::Read(std::string_view field, double& value) { return ReadNumber(field, value); }

bool CsvText::Read(std::string_view field, std::string& value) {
    value.assign(field);
    return true;
}

bool CsvText::Read(std::string_view field, bool& value) {
    // Anything else, such as "TRUE" or " True", reads as false without a failure;
    // CsvColumn::SetStrict is the one that rejects other spellings.
    value = field == "1" || field == "True" || field == "true";
    return true;
}

bool CsvText::Read(std::string_view field, std::vector<std::string>& value) {
    value.clear();
    // Split would return one empty part for an empty field, making a list of one empty string
    // instead of an empty list.
    if (field.empty()) return true;
    std::vector<std::string_view> parts;
    Split(field, '/', parts);
    value.assign(parts.begin(), parts.end());
    return true;
}

void CsvText::Write(std::string& out, std::int32_t value) {
    char buffer[16];
    // The longest value, "-2147483648", takes 11 characters, so the buffer always suffices and the
    // error code needs no check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool CsvText::HasSeparator(std::string_view text) { return text.find_first_of(",\r\n") != std::string_view::npos; }

void CsvText::Write(std::string& out, const std::string& value) {
    if (!HasSeparator(value)) {
        out += value;
        return;
    }
    // Replaced one for one, so the length stays the same: "a,b" becomes "a b", and a CR LF pair
    // becomes two spaces.
    for (char c : value) out += c == ',' || c == '\r' || c == '\n' ? ' ' : c;
}

void CsvText::Write(std::string& out, bool value) { out += value ? "True" : "False"; }

void CsvText::Write(std::string& out, float value) { out += NumberText::FormatSignificant(value, 7); }

void CsvText::Write(std::string& out, double value) { out += NumberText::Format(value); }

void CsvText::Write(std::string& out, const std::vector<std::string>& value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += '/';
        Write(out, value[i]);
    }
}

std::string CsvText::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. If it fails, the raw
    // type name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string CsvText::SimpleTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    // The search stops at the first "<" so that namespaces inside template arguments are not taken
    // for the class's own: "kagi::Box<kagi::Event>" gives "Box<kagi::Event>".
    const std::size_t colon = name.rfind("::", name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace kagi
