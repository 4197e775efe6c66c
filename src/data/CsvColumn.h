#pragma once
// One column of a record class: its name, its kind and the member it reads
// and writes. Records declare their columns once, as a list of CsvColumn
// (see CsvRecord::Column); tables convert fields through them.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/CsvText.h"

namespace kagi {

/// Kinds of column value; Unsupported marks a member of any other type.
enum class CsvKind { Unsupported, Int32, Text, Bool, Float, Double, TextList };

template <class R>
class CsvColumn {
public:
    /// The member a column stands for; std::monostate for an unsupported one.
    using Member = std::variant<std::monostate, std::int32_t R::*, std::string R::*, bool R::*, float R::*, double R::*,
                                std::vector<std::string> R::*>;

    /// True when a member of type M can be a column.
    template <class M>
    static constexpr bool Supports = std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::string> ||
                                     std::is_same_v<M, bool> || std::is_same_v<M, float> || std::is_same_v<M, double> ||
                                     std::is_same_v<M, std::vector<std::string>>;

    /// A column bound to `member`.
    template <class M>
    requires Supports<M> CsvColumn(std::string_view name, M R::*member) : name_(name), member_(member), typeName_() {}
    /// A column whose member type the tables cannot convert; `typeName` names it.
    static CsvColumn Unsupported(std::string_view name, std::string typeName) {
        return CsvColumn(name, std::move(typeName));
    }

    /// The column name as it appears in file headers (exact, case-sensitive).
    std::string_view Name() const { return name_; }
    /// The value kind.
    CsvKind Kind() const { return static_cast<CsvKind>(member_.index()); }
    /// The member's type name (filled for unsupported columns only).
    const std::string& TypeName() const { return typeName_; }

    /// Stores `field` converted to the column's kind; false (member unchanged)
    /// when a number does not parse. Unsupported columns change nothing.
    bool Set(R& record, std::string_view field) const {
        return std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                    return true;
                } else {
                    return CsvText::Read(field, record.*member);
                }
            },
            member_);
    }

    /// As Set, for a saved file: a truth value must be "True" or "False", as
    /// the game writes it.
    bool SetStrict(R& record, std::string_view field) const {
        if (Kind() == CsvKind::Bool && field != "True" && field != "False") return false;
        return Set(record, field);
    }

    /// Appends the text form of the record's value (nothing for unsupported columns).
    void Append(const R& record, std::string& out) const {
        std::visit(
            [&](auto member) {
                if constexpr (!std::is_same_v<decltype(member), std::monostate>) CsvText::Write(out, record.*member);
            },
            member_);
    }

private:
    CsvColumn(std::string_view name, std::string typeName) : name_(name), member_(), typeName_(std::move(typeName)) {}

    std::string name_;
    Member member_;
    std::string typeName_;
};

}  // namespace kagi
