#pragma once
// The text format of the saved tables: byte-order mark, white space and CR
// handling, splitting, the encoding check of saved files and the text form
// of each value kind. Locale independent: "." is always the decimal point.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace kagi {

/// A NUL byte or an invalid UTF-8 sequence found in a text.
struct CsvTextFault {
    std::size_t line = 1;   ///< 1-based line number of the fault.
    std::string_view what;  ///< "NUL byte" or "invalid UTF-8".
};

class CsvText {
public:
    /// The UTF-8 byte-order mark, written at the start of every saved file.
    static constexpr std::string_view BOM = "\xEF\xBB\xBF";

    /// `text` without a leading byte-order mark.
    static std::string_view SkipBom(std::string_view text);
    /// The text ready to split into lines: byte-order mark skipped, white
    /// space at both ends removed, every CR deleted. Returns a view into
    /// `text`, or into `storage` when CRs had to be deleted. `firstLine` gets
    /// the 1-based number, in the original text, of the first line kept.
    static std::string_view Prepare(std::string_view text, std::string& storage, std::size_t& firstLine);
    /// Splits `line` at `separator` into `fields` (cleared first; views into `line`).
    static void Split(std::string_view line, char separator, std::vector<std::string_view>& fields);
    /// Number of LF bytes in `text`.
    static std::size_t CountLineFeeds(std::string_view text);
    /// The first NUL byte or invalid UTF-8 sequence in `text`, if any.
    static std::optional<CsvTextFault> FindEncodingFault(std::string_view text);

    /// Field to value; false (value unchanged) when a number does not parse.
    /// Empty number fields read as 0; truth values are "1", "True", "true";
    /// lists are split at "/".
    static bool Read(std::string_view field, std::int32_t& value);
    static bool Read(std::string_view field, std::string& value);
    static bool Read(std::string_view field, bool& value);
    static bool Read(std::string_view field, float& value);
    static bool Read(std::string_view field, double& value);
    static bool Read(std::string_view field, std::vector<std::string>& value);

    /// Appends the text form of a value: decimal integers, "True"/"False",
    /// floats in general form with at most 7 significant digits, doubles in
    /// their shortest round-trip form, lists joined with "/". The format has
    /// no quoting: a "," or line break (CR, LF) in a text would split the
    /// row, so each is written as a space and the table still loads.
    static void Write(std::string& out, std::int32_t value);
    static void Write(std::string& out, const std::string& value);
    static void Write(std::string& out, bool value);
    static void Write(std::string& out, float value);
    static void Write(std::string& out, double value);
    static void Write(std::string& out, const std::vector<std::string>& value);
    /// True when `text` holds a character Write cannot keep ("," CR LF).
    static bool HasSeparator(std::string_view text);

    /// Readable name of a C++ type ("std::map<int, int>").
    static std::string TypeName(const std::type_info& type);
    /// Class name without its namespaces ("EventCsv" for kagi::EventCsv).
    static std::string SimpleTypeName(const std::type_info& type);
};

}  // namespace kagi
