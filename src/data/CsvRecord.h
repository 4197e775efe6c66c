#pragma once
// Base of the concrete record classes. A record class D derives from
// CsvRecord<D> and declares its own columns once, in a static function:
//
//     static std::vector<CsvColumn<Event>> Columns() {
//         return {Column("IsDone", &Event::IsDone), ...};
//     }
//
// The inherited `Id` column is added in front of them. Column names are
// looked up exactly (case-sensitive).

#include <cassert>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvEntity.h"

namespace kagi {

template <class D>
class CsvRecord : public CsvEntity {
public:
    /// Every column of D: `Id` first, then D::Columns() in declaration order.
    /// Built once on first use.
    static const std::vector<CsvColumn<D>>& AllColumns() {
        static const std::vector<CsvColumn<D>> columns = BuildColumns();
        return columns;
    }

    /// The column named exactly `name`, or null.
    static const CsvColumn<D>* FindColumn(std::string_view name) { return FindIn(AllColumns(), name); }

    /// See CsvEntity::SetField.
    bool SetField(std::string_view key, std::string_view value) override {
        const CsvColumn<D>* column = FindColumn(key);
        if (column == nullptr) {
            WarnUnknownColumn(key);
            return true;
        }
        if (column->Kind() == CsvKind::Unsupported) {
            ErrorUnsupported(column->TypeName());
            return true;
        }
        return column->Set(static_cast<D&>(*this), value);
    }

protected:
    /// Declares a column for a member of D or of one of its bases. Members of
    /// a type without a text form give an unsupported column (the
    /// "Undefine:" error when a file names it).
    template <class M, class C>
    static CsvColumn<D> Column(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, D>, "a column must be a member of the record");
        if constexpr (CsvColumn<D>::template Supports<M>) {
            return CsvColumn<D>(name, static_cast<M D::*>(member));
        } else {
            return CsvColumn<D>::Unsupported(name, CsvText::TypeName(typeid(M)));
        }
    }

private:
    static std::vector<CsvColumn<D>> BuildColumns() {
        std::vector<CsvColumn<D>> columns{Column("Id", &CsvEntity::Id)};
        for (CsvColumn<D>& column : D::Columns()) {
            assert(FindIn(columns, column.Name()) == nullptr && "column names are unique");
            columns.push_back(std::move(column));
        }
        return columns;
    }

    static const CsvColumn<D>* FindIn(const std::vector<CsvColumn<D>>& columns, std::string_view name) {
        for (const CsvColumn<D>& column : columns) {
            if (column.Name() == name) return &column;
        }
        return nullptr;
    }
};

}  // namespace kagi
