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
// line.
//
// A saved file is what the game wrote, so it is read strictly: a line the
// rules above would skip or warn about, a truth value other than "True" or
// "False", a number that does not parse, a line longer than MAX_LINE_BYTES
// or not valid UTF-8 is damage of that line; a header naming a column the
// record does not have (or twice, or without "Id") is damage of the whole
// file. A column missing from a saved header keeps its default. A saved
// file that is missing while a sound "<name>.bak" is there is read from the
// backup (a warning logged) and saved at once. On damage the good rows are kept, the rows lost come from "<name>.bak" when it is
// sound, else from the shipped text (unless the table recovers from its
// backup only), the damaged file is kept aside (CsvSource), the log says how
// many rows came from where, and the result is saved at once. "<name>.bak"
// is replaced only by a file that loaded without damage.
//
// Records live in a std::vector: pointers returned by GetById stay valid
// until the next Add or Delete*.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/CsvRecord.h"
#include "data/CsvSource.h"
#include "data/CsvText.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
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

    /// The first of `records` whose Id equals `id` (the row the game reads when an id is there twice); null when none.
    static const T* FirstById(const std::vector<T>& records, std::string_view id) { return FindFirst(records, id); }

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

    /// Longest line a saved file may have, bytes (a saved row is a few dozen).
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    /// Where rows lost to damage of the saved file may come from; set before Load.
    CsvRecovery Recovery = CsvRecovery::BackupOrShipped;
    /// Whether Load reads the saved file (and its backup) at all; set before Load.
    CsvSaved SavedFile = CsvSaved::Read;
    /// Whether a missing shipped text is an error; set before Load.
    CsvShipped Shipped = CsvShipped::Required;

    /// True when Load took the records from the data folder (the saved
    /// file, its backup, or a recovery of them), false when from the shipped text.
    bool FromSavedFile() const { return fromSaved_; }

    /// Loads the table named FileName: its saved file when there is one
    /// (read strictly, recovered as above when damaged), else the shipped
    /// text. When no text can be used the table is empty with the record's
    /// declared columns as header.
    void Load() {
        assert(!FileName.empty() && "set FileName before loading");
        fromSaved_ = SavedFile == CsvSaved::Read && Storage::Exists(FileName);
        if (!fromSaved_ && SavedFile == CsvSaved::Read && LoadBackupOfMissing()) return;
        if (!fromSaved_) {
            savedSound_ = true;
            if (!LoadShipped()) UseDeclaredHeader();
            ReplaceOutOfRange(CsvSource::ShippedPath(FileName));
            return;
        }
        Reading saved = ReadSaved(FileName);
        if (saved.headerSound && saved.damaged == 0) {
            HeaderElements = std::move(saved.header);
            Masters.clear();
            for (Slot& slot : saved.slots) Masters.push_back(std::move(*slot.record));
            Bind();
            savedSound_ = true;
            ReplaceOutOfRange(CsvSource::SavedPath(FileName));
            return;
        }
        Recover(std::move(saved));
    }

    /// Appends to HeaderElements, in declaration order, every column of the
    /// record that the loaded header lacks, so that saves write it from now
    /// on; until set, its value in every row is the record's default. For a
    /// table whose files may come from before a column was added.
    void AddMissingColumns() {
        for (const CsvColumn<T>& column : T::AllColumns()) {
            if (column.Kind() == CsvKind::Unsupported) continue;
            if (std::find(HeaderElements.begin(), HeaderElements.end(), column.Name()) != HeaderElements.end())
                continue;
            HeaderElements.emplace_back(column.Name());
        }
        Bind();
    }

    /// Writes the whole table, with a byte-order mark, to the data folder
    /// through the crash-safe write; false (error logged) when it failed. The
    /// file it replaces becomes the backup only if it loaded without damage
    /// (or this table wrote it).
    bool Save() const {
        assert(!FileName.empty() && "set FileName before saving");
        return Write(savedSound_ ? BackupPolicy::Keep : BackupPolicy::Skip);
    }

    /// Save without waiting: the same bytes and backup rule as Save, queued on
    /// the storage's writer thread (Storage::QueueWrite), so the frame that
    /// saves does not wait for the disk; a failure is logged when it happens.
    /// Not for the event and item tables, which are saved together
    /// (data/ProgressSave.h).
    void SaveQueued() const {
        FileWrite file = ToFileWrite();
        Storage::QueueWrite(file.name, std::move(file.bytes), file.backup);
    }

    /// What Save would write: the file name, its bytes and the backup rule
    /// (for saves of several tables as one step, queued: see ProgressSave).
    /// A table that did not load soundly keeps skipping the backup until a
    /// Save confirms a sound file.
    FileWrite ToFileWrite() const {
        assert(!FileName.empty() && "set FileName before saving");
        FileWrite file{FileName, std::string(CsvText::BOM), savedSound_ ? BackupPolicy::Keep : BackupPolicy::Skip};
        AppendText(file.bytes);
        return file;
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

    /// What a strict reading of a saved file's text finds, without loading
    /// it into any table: "" and its row count when it would load as it
    /// is; otherwise the first damage ("line 3: ...").
    struct SavedCheck {
        std::string problem;
        std::size_t rows = 0;
    };
    /// The records of a saved file's text read strictly, without loading
    /// them into any table; nullopt, with the first damage in `problem`,
    /// when it would not load as it is.
    static std::optional<std::vector<T>> ReadSavedRecords(std::string_view text, std::string& problem) {
        Reading reading;
        ReadStrict(text, reading);
        if (!reading.headerSound || reading.damaged > 0) {
            problem = reading.problem.empty() ? std::string("damaged") : reading.problem;
            return std::nullopt;
        }
        std::vector<T> records;
        for (Slot& slot : reading.slots) records.push_back(std::move(*slot.record));
        return records;
    }
    static SavedCheck CheckSaved(std::string_view text) {
        Reading reading;
        ReadStrict(text, reading);
        SavedCheck check;
        check.rows = reading.slots.size();
        if (!reading.headerSound || reading.damaged > 0) {
            check.problem = reading.problem.empty() ? std::string("damaged") : reading.problem;
        }
        return check;
    }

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

    // One line of a saved file: its record, or, when the line is damaged,
    // nothing and the Id it seemed to have (empty when unreadable).
    struct Slot {
        std::optional<T> record;
        std::string lostId;
    };

    // A saved file read strictly.
    struct Reading {
        std::vector<std::string> header;
        bool headerSound = false;  // false: the whole file is damaged
        std::vector<Slot> slots;
        std::size_t damaged = 0;  // damaged lines
        std::string problem;      // the first damage, for the log
    };

    bool Write(BackupPolicy backup) const {
        std::string bytes(CsvText::BOM);
        AppendText(bytes);
        const bool written = Storage::WriteText(FileName, bytes, backup);
        if (written) savedSound_ = true;
        return written;
    }

    // The saved file is missing: a sound backup takes its place and is saved
    // as the file at once. False when there is none to use.
    bool LoadBackupOfMissing() {
        const std::string backup = FileName + ".bak";
        if (!Storage::Exists(backup)) return false;
        Reading reading = ReadSaved(backup);
        if (!reading.headerSound || reading.damaged > 0) {
            Log::Error("CsvSource: " + CsvSource::SavedPath(FileName) + " is missing and its backup is damaged (" +
                       reading.problem + "); not used");
            return false;
        }
        HeaderElements = std::move(reading.header);
        Masters.clear();
        for (Slot& slot : reading.slots) Masters.push_back(std::move(*slot.record));
        Bind();
        fromSaved_ = true;
        Log::Warning("CsvSource: " + CsvSource::SavedPath(FileName) + " is missing; its backup " +
                     CsvSource::SavedPath(backup) + " (" + std::to_string(Masters.size()) + " rows) is read instead");
        ReplaceOutOfRange(CsvSource::SavedPath(backup));
        savedSound_ = Write(BackupPolicy::Keep);
        return true;
    }

    // The shipped text, read leniently: bad lines are logged and skipped.
    bool LoadShipped() {
        const std::string shipped = CsvSource::ShippedPath(FileName);
        const std::string* text = Resources::LoadText(shipped);
        if (text == nullptr) {
            if (Shipped == CsvShipped::Optional) return false;
            Log::Error("CsvSource: the table text " + shipped + " is missing");
            return false;
        }
        return ParseText(*text, shipped);
    }

    Reading ReadSaved(const std::string& name) const {
        Reading reading;
        std::optional<std::string> text = Storage::ReadText(name);
        if (!text) {
            reading.problem = "it cannot be read";
            return reading;
        }
        ReadStrict(*text, reading);
        return reading;
    }

    static void Damage(Reading& reading, std::size_t line, std::string what) {
        if (reading.problem.empty()) reading.problem = "line " + std::to_string(line) + ": " + std::move(what);
    }

    static void ReadStrict(std::string_view raw, Reading& reading) {
        std::string storage;
        std::size_t lineNumber = 1;
        std::string_view text = CsvText::Prepare(raw, storage, lineNumber);
        if (text.empty()) {
            reading.problem = "empty file";
            return;
        }
        const std::size_t end = text.find('\n');
        std::vector<const CsvColumn<T>*> bound;
        std::size_t idAt = 0;
        if (!ReadStrictHeader(text.substr(0, end), lineNumber, reading, bound, idAt)) return;
        std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<std::string_view> fields;
        while (end != std::string_view::npos) {
            ++lineNumber;
            const std::size_t at = rest.find('\n');
            ReadStrictLine(rest.substr(0, at), lineNumber, bound, idAt, fields, reading);
            if (at == std::string_view::npos) break;
            rest.remove_prefix(at + 1);
        }
    }

    static bool ReadStrictHeader(std::string_view line, std::size_t lineNumber, Reading& reading,
                                 std::vector<const CsvColumn<T>*>& bound, std::size_t& idAt) {
        if (line.size() > MAX_LINE_BYTES || CsvText::FindEncodingFault(line)) {
            Damage(reading, lineNumber, "the header is not a line of column names");
            return false;
        }
        std::vector<std::string_view> names;
        CsvText::Split(line, ',', names);
        bool hasId = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const CsvColumn<T>* column = T::FindColumn(names[i]);
            if (column == nullptr || std::find(bound.begin(), bound.end(), column) != bound.end()) {
                Damage(reading, lineNumber,
                       std::string(column ? "the column " : "no column ") + JsonText::Cut(names[i]) +
                           (column ? " comes twice" : " in the record"));
                return false;
            }
            if (names[i] == "Id") {
                hasId = true;
                idAt = i;
            }
            bound.push_back(column);
        }
        if (!hasId) {
            Damage(reading, lineNumber, "the header has no Id column");
            return false;
        }
        reading.header.assign(names.begin(), names.end());
        reading.headerSound = true;
        return true;
    }

    static void ReadStrictLine(std::string_view line, std::size_t lineNumber,
                               const std::vector<const CsvColumn<T>*>& bound, std::size_t idAt,
                               std::vector<std::string_view>& fields, Reading& reading) {
        Slot& slot = reading.slots.emplace_back();
        auto damaged = [&](std::string what) {
            ++reading.damaged;
            Damage(reading, lineNumber, std::move(what));
        };
        if (line.size() > MAX_LINE_BYTES) return damaged("longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");
        CsvText::Split(line, ',', fields);
        // The Id of a line cut short or with a field too many is still known.
        if (fields.size() > 1 && idAt < fields.size()) slot.lostId.assign(fields[idAt]);
        if (auto fault = CsvText::FindEncodingFault(line)) return damaged(std::string(fault->what));
        if (fields.size() != bound.size()) {
            return damaged(std::to_string(fields.size()) + " fields, not " + std::to_string(bound.size()));
        }
        T record;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (bound[i]->Kind() == CsvKind::Unsupported) {
                CsvEntity::ErrorUnsupported(bound[i]->TypeName());
                continue;
            }
            if (!bound[i]->SetStrict(record, fields[i])) {
                return damaged("column " + std::string(bound[i]->Name()) + ": \"" + JsonText::Cut(fields[i]) +
                               "\" is not a " + CsvSource::KindName(bound[i]->Kind()));
            }
        }
        slot.record = std::move(record);
        slot.lostId.clear();
    }

    // The saved file is damaged: keep it aside, keep its good rows, take
    // the rows lost from the backup or the shipped text, save the result.
    void Recover(Reading saved) {
        const std::string path = CsvSource::SavedPath(FileName);
        const std::optional<std::string> kept = Storage::KeepAside(FileName);
        Log::Error("CsvSource: " + path + " is damaged (" + saved.problem +
                   (saved.damaged > 1 ? "; " + std::to_string(saved.damaged) + " damaged lines" : std::string()) +
                   (kept ? "); kept as " + *kept : "); it could not be kept aside"));

        Reading fallback;
        std::string from;
        const std::string backup = FileName + ".bak";
        if (Storage::Exists(backup)) {
            fallback = ReadSaved(backup);
            if (fallback.headerSound && fallback.damaged == 0) {
                from = CsvSource::SavedPath(backup);
            } else {
                Log::Error("CsvSource: " + CsvSource::SavedPath(backup) + " is damaged too (" + fallback.problem +
                           "); not used");
                fallback = Reading();
            }
        }
        if (from.empty() && Recovery == CsvRecovery::BackupOrShipped && LoadShipped()) {
            from = CsvSource::ShippedPath(FileName);
            fallback.header = HeaderElements;
            fallback.headerSound = true;
            for (T& record : Masters) fallback.slots.push_back({std::move(record), {}});
        }

        const std::size_t fromSaved = Merge(saved, fallback);
        const std::size_t fromFallback = Masters.size() - fromSaved;
        if (saved.headerSound) HeaderElements = std::move(saved.header);
        else if (fallback.headerSound) HeaderElements = std::move(fallback.header);
        if (HeaderElements.empty()) UseDeclaredHeader();
        Bind();
        Log::Warning("CsvSource: " + FileName + ": " + std::to_string(fromSaved) + " rows kept from the saved file, " +
                     std::to_string(fromFallback) + " from " + (from.empty() ? std::string("nowhere") : from));
        ReplaceOutOfRange(path);
        // The result replaces the damaged file; the backup stays as it was.
        savedSound_ = Write(BackupPolicy::Skip);
    }

    // Masters := the good rows of `saved` in their order; a damaged line
    // whose Id is known takes that row of `fallback` in its place, and the
    // fallback rows no line accounts for fill the first gap whose Id is not
    // known (a line cut short, a whole file lost) or, failing that, follow a
    // damaged last line (a file cut short). Returns the rows kept from `saved`.
    std::size_t Merge(Reading& saved, Reading& fallback) {
        Masters.clear();
        std::vector<std::string> goodIds;
        std::vector<std::string> lostIds;
        for (const Slot& slot : saved.slots) {
            if (slot.record) goodIds.push_back(slot.record->Id);
            else if (!slot.lostId.empty()) lostIds.push_back(slot.lostId);
        }
        auto listed = [](const std::vector<std::string>& ids, const std::string& id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        std::vector<bool> used(fallback.slots.size(), false);
        auto take = [&](const std::string& id) {
            for (std::size_t i = 0; i < fallback.slots.size(); ++i) {
                if (used[i] || fallback.slots[i].record->Id != id) continue;
                used[i] = true;
                Masters.push_back(std::move(*fallback.slots[i].record));
                return;
            }
        };
        std::size_t kept = 0;
        std::optional<std::size_t> gap = saved.headerSound ? std::nullopt : std::optional<std::size_t>(0);
        for (Slot& slot : saved.slots) {
            if (slot.record) {
                Masters.push_back(std::move(*slot.record));
                ++kept;
            } else if (!slot.lostId.empty()) {
                if (!listed(goodIds, slot.lostId)) take(slot.lostId);
            } else if (!gap) {
                gap = Masters.size();
            }
        }
        // A damaged last line may be a file cut short: rows after it are lost too.
        if (!gap && !saved.slots.empty() && !saved.slots.back().record) gap = Masters.size();
        if (!gap) return kept;
        std::vector<T> filler;
        for (std::size_t i = 0; i < fallback.slots.size(); ++i) {
            if (used[i]) continue;
            T& record = *fallback.slots[i].record;
            if (listed(goodIds, record.Id) || listed(lostIds, record.Id)) continue;
            filler.push_back(std::move(record));
        }
        Masters.insert(Masters.begin() + static_cast<std::ptrdiff_t>(*gap), std::make_move_iterator(filler.begin()),
                       std::make_move_iterator(filler.end()));
        return kept;
    }

    // Records that check their own values (see Settings) replace values out
    // of range by defaults.
    void ReplaceOutOfRange(const std::string& origin) {
        if constexpr (requires(T & record) { record.ReplaceOutOfRange(origin); }) {
            for (T& record : Masters) record.ReplaceOutOfRange(origin);
        }
    }

    // Parses a whole shipped text: damaged lines are logged and skipped;
    // false only for an empty text.
    bool ParseText(std::string_view raw, const std::string& origin) {
        HeaderElements.clear();
        Masters.clear();
        if (auto fault = CsvText::FindEncodingFault(CsvText::SkipBom(raw))) {
            Log::Error(origin + ":" + std::to_string(fault->line) + ": " + std::string(fault->what));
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
            ParseLineAt(rest.substr(0, at), origin, lineNumber);
            if (at == std::string_view::npos) return true;
            rest.remove_prefix(at + 1);
        }
    }

    // `lineNumber` 0 means unknown (a line given to ParseLine).
    LineResult ParseLineAt(std::string_view line, const std::string& origin, std::size_t lineNumber) {
        CsvText::Split(line, ',', fields_);
        if (fields_.size() == 1) return LineResult::Skipped;
        if (fields_.size() != HeaderElements.size()) {
            Log::Warning("can't load: " + (line.size() > MAX_LINE_BYTES ? JsonText::Cut(line) : std::string(line)));
            return LineResult::Skipped;
        }
        T& record = Masters.emplace_back();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (SetBound(record, i, fields_[i])) continue;
            Log::Error(origin + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) + ": column " +
                       HeaderElements[i] + ": \"" + JsonText::Cut(fields_[i]) + "\" is not a number");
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
    std::vector<std::string_view> fields_;    // scratch for splitting
    mutable bool savedSound_ = true;          // the file in the data folder loaded soundly or is ours
    bool fromSaved_ = false;                  // Load took the records from the data folder
};

}  // namespace kagi
