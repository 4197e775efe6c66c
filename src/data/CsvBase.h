#pragma once
// A table of records of class T, loaded from its saved file or its shipped
// text and saved as a whole. Concrete tables set FileName in their
// constructor and then call Load(). Nothing here saves by itself: callers
// call Save() after each change that must survive.
//
// File format: UTF-8 (saved files start with a byte-order mark, skipped on
// reading); white space at both ends of the text and every CR are dropped;
// line 1 is the header of column names, every further line one record with
// its fields in header order, separated by "," (no quoting). Lines without
// "," are skipped silently; lines with another field count are skipped with
// the warning "can't load: <line>". Saved files have no LF after the last
// line. A damaged saved file is handled by CsvSource (moved aside, backup or
// shipped text used).
//
// Records live in a std::vector: pointers returned by GetById stay valid
// until the next Add or Delete*.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/CsvRecord.h"
#include "data/CsvSource.h"
#include "data/CsvText.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"

namespace kagi {

template <class T>
class CsvBase {
    static_assert(std::is_base_of_v<CsvRecord<T>, T>, "records derive from CsvRecord<T>");

public:
    /// Name of the table: resource "Data/<FileName>" and saved file "<FileName>".
    std::string FileName;
    /// Column names in file order, as read from the header; the order of every save.
    std::vector<std::string> HeaderElements;
    /// The records in file order; new records go to the end.
    std::vector<T> Masters;

    CsvBase(const CsvBase&) = delete;
    CsvBase& operator=(const CsvBase&) = delete;

    /// The live record list (not a copy).
    std::vector<T>& All() { return Masters; }
    const std::vector<T>& All() const { return Masters; }

    /// The first record whose Id equals `id` exactly; null when none.
    T* GetById(std::string_view id) { return FindFirst(Masters, id); }
    const T* GetById(std::string_view id) const { return FindFirst(Masters, id); }

    /// Removes the last record whose Id equals `id`; nothing when none.
    void DeleteById(std::string_view id) {
        auto it = std::find_if(Masters.rbegin(), Masters.rend(), [&](const T& r) { return r.Id == id; });
        if (it != Masters.rend()) Masters.erase(std::next(it).base());
    }

    /// Removes every record whose Id equals `id`; returns this table (to chain Save).
    CsvBase& DeleteAll(std::string_view id) {
        std::erase_if(Masters, [&](const T& r) { return r.Id == id; });
        return *this;
    }

    /// Removes every record (the header stays); returns this table.
    CsvBase& DeleteAll() {
        Masters.clear();
        return *this;
    }

    /// Appends `obj`; no check for an existing Id.
    void Add(T obj) { Masters.push_back(std::move(obj)); }

    /// Loads the table named FileName (see CsvSource for the choice of text).
    /// When no text can be used the table is empty with the record's declared
    /// columns as header.
    void Load() {
        assert(!FileName.empty() && "set FileName before loading");
        const CsvOrigin origin = CsvSource::Load(
            FileName, [this](std::string_view text, const std::string& from, bool strict) {
                return ParseText(text, from, strict);
            });
        if (origin == CsvOrigin::None) UseDeclaredHeader();
    }

    /// Writes the whole table, with a byte-order mark, to the data folder
    /// through the crash-safe write; false (error logged) when it failed.
    bool Save() const {
        assert(!FileName.empty() && "set FileName before saving");
        std::string bytes(CsvText::BOM);
        AppendText(bytes);
        return Storage::WriteText(FileName, bytes);
    }

    /// The file text of the current state (without byte-order mark): the
    /// header, then one line per record, joined by LF. Columns that name no
    /// member are written empty.
    std::string ConvertToText() const {
        std::string text;
        AppendText(text);
        return text;
    }

    /// Parses one data line against HeaderElements and appends its record.
    /// False (error logged, nothing appended) when a number does not parse.
    bool ParseLine(std::string_view line) { return ParseLineAt(line, FileName, 0) != LineResult::BadNumber; }

protected:
    CsvBase() = default;
    ~CsvBase() = default;

private:
    enum class LineResult { Added, Skipped, BadNumber };

    template <class List>
    static auto* FindFirst(List& records, std::string_view id) {
        auto it = std::find_if(records.begin(), records.end(), [&](const T& r) { return r.Id == id; });
        return it == records.end() ? nullptr : &*it;
    }

    // Parses a whole file text; see CsvSource::Parser for `strict`.
    bool ParseText(std::string_view raw, const std::string& origin, bool strict) {
        HeaderElements.clear();
        Masters.clear();
        if (auto fault = CsvText::FindEncodingFault(CsvText::SkipBom(raw))) {
            Log::Error(origin + ":" + std::to_string(fault->line) + ": " + std::string(fault->what));
            if (strict) return false;
        }
        std::string storage;
        std::size_t lineNumber = 1;
        std::string_view text = CsvText::Prepare(raw, storage, lineNumber);
        if (text.empty()) {
            Log::Error(origin + ": empty file");
            return false;
        }
        Masters.reserve(CsvText::CountLineFeeds(text));
        const std::size_t end = text.find('\n');
        SetHeader(text.substr(0, end));
        std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        for (;;) {
            ++lineNumber;
            const std::size_t at = rest.find('\n');
            if (ParseLineAt(rest.substr(0, at), origin, lineNumber) == LineResult::BadNumber && strict) {
                HeaderElements.clear();
                Masters.clear();
                return false;
            }
            if (at == std::string_view::npos) return true;
            rest.remove_prefix(at + 1);
        }
    }

    // `lineNumber` 0 means unknown (a line given to ParseLine).
    LineResult ParseLineAt(std::string_view line, const std::string& origin, std::size_t lineNumber) {
        CsvText::Split(line, ',', fields_);
        if (fields_.size() == 1) return LineResult::Skipped;
        if (fields_.size() != HeaderElements.size()) {
            Log::Warning("can't load: " + std::string(line));
            return LineResult::Skipped;
        }
        T& record = Masters.emplace_back();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (SetBound(record, i, fields_[i])) continue;
            Log::Error(origin + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) + ": column " +
                       HeaderElements[i] + ": \"" + std::string(fields_[i]) + "\" is not a number");
            Masters.pop_back();
            return LineResult::BadNumber;
        }
        return LineResult::Added;
    }

    // Stores field `i` through the column bound to header position `i`.
    bool SetBound(T& record, std::size_t i, std::string_view field) const {
        const CsvColumn<T>* column = bound_[i];
        if (column == nullptr) {
            CsvEntity::WarnUnknownColumn(HeaderElements[i]);
            return true;
        }
        if (column->Kind() == CsvKind::Unsupported) {
            CsvEntity::ErrorUnsupported(column->TypeName());
            return true;
        }
        return column->Set(record, field);
    }

    // The header is taken as it stands; each position is bound to its column
    // once, so records are filled without name lookups.
    void SetHeader(std::string_view header) {
        CsvText::Split(header, ',', fields_);
        HeaderElements.assign(fields_.begin(), fields_.end());
        Bind();
    }

    void UseDeclaredHeader() {
        HeaderElements.clear();
        Masters.clear();
        for (const CsvColumn<T>& column : T::AllColumns()) {
            if (column.Kind() != CsvKind::Unsupported) HeaderElements.emplace_back(column.Name());
        }
        Bind();
    }

    void Bind() {
        bound_.clear();
        for (const std::string& name : HeaderElements) bound_.push_back(T::FindColumn(name));
    }

    void AppendText(std::string& out) const {
        std::vector<const CsvColumn<T>*> columns;
        for (const std::string& name : HeaderElements) columns.push_back(T::FindColumn(name));
        out.reserve(out.size() + (Masters.size() + 1) * HeaderElements.size() * 8);
        AppendJoined(out, HeaderElements);
        for (const T& record : Masters) {
            out += '\n';
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0) out += ',';
                if (columns[i] != nullptr) columns[i]->Append(record, out);
            }
        }
    }

    static void AppendJoined(std::string& out, const std::vector<std::string>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) out += ',';
            out += parts[i];
        }
    }

    std::vector<const CsvColumn<T>*> bound_;  // column of each header position; null when unknown
    std::vector<std::string_view> fields_;     // scratch for splitting
};

}  // namespace kagi
