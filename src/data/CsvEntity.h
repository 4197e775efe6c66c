#pragma once
// Base of every table record: the `Id` key, and filling the record from the
// fields of one line. Record classes derive through CsvRecord, which knows
// their columns.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kagi {

class CsvEntity {
public:
    /// The record's key; not required to be unique within a table.
    std::string Id;

    CsvEntity() = default;
    CsvEntity(const CsvEntity&) = default;
    CsvEntity(CsvEntity&&) noexcept = default;
    CsvEntity& operator=(const CsvEntity&) = default;
    CsvEntity& operator=(CsvEntity&&) noexcept = default;
    virtual ~CsvEntity() = default;

    /// Calls SetField for every (column name, value text) pair, in order;
    /// false when some number field did not parse (the others are still set).
    bool Load(const std::vector<std::pair<std::string, std::string>>& param);

    /// Stores one value into the column named exactly `key`. An unknown column
    /// logs the warning "<key>\tが定義されていません"; a column of an unsupported
    /// type logs the error "Undefine:<type>". Both leave the record as it was
    /// and return true; false only when a number does not parse.
    virtual bool SetField(std::string_view key, std::string_view value);

    /// Logs the warning for a column that names no member.
    static void WarnUnknownColumn(std::string_view key);
    /// Logs the error for a column whose member type cannot be converted.
    static void ErrorUnsupported(std::string_view typeName);
};

}  // namespace kagi
