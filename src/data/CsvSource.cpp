#include "data/CsvSource.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"

namespace kagi {
namespace {

std::string SavedPath(const std::string& file) { return (Storage::DataFolder() / file).string(); }

// Reads and parses a saved file strictly; false when absent, unreadable or damaged.
bool LoadSaved(const std::string& file, const CsvSource::Parser& parse) {
    std::optional<std::string> text = Storage::ReadText(file);
    if (!text) return false;
    return parse(*text, SavedPath(file), true);
}

// A sound backup is written back as the table's file, unless the damaged
// file could not be moved aside (the write would make it the new backup).
bool LoadBackup(const std::string& name, const CsvSource::Parser& parse, bool restore) {
    const std::string backup = name + ".bak";
    if (!Storage::Exists(backup)) return false;
    std::optional<std::string> text = Storage::ReadText(backup);
    if (!text || !parse(*text, SavedPath(backup), true)) {
        Log::Error("CsvSource: " + SavedPath(backup) + " is damaged too; not used");
        return false;
    }
    Log::Warning("CsvSource: " + name + " restored from " + SavedPath(backup));
    if (restore) Storage::WriteText(name, *text);
    return true;
}

}  // namespace

std::string CsvSource::ShippedPath(std::string_view name) { return "Data/" + std::string(name); }

CsvOrigin CsvSource::Load(std::string_view tableName, const Parser& parse) {
    const std::string name(tableName);
    if (Storage::Exists(name)) {
        if (LoadSaved(name, parse)) return CsvOrigin::Saved;
        Log::Error("CsvSource: " + SavedPath(name) + " is damaged; kept as " + name + ".corrupt");
        const bool movedAside = Storage::MoveAside(name, ".corrupt");
        if (LoadBackup(name, parse, movedAside)) return CsvOrigin::Backup;
        Log::Warning("CsvSource: " + name + " starts again from the shipped text " + ShippedPath(name));
    }
    const std::string shipped = ShippedPath(name);
    const std::string* text = Resources::LoadText(shipped);
    if (text == nullptr) {
        Log::Error("CsvSource: the table text " + shipped + " is missing");
        return CsvOrigin::None;
    }
    if (parse(*text, shipped, false)) return CsvOrigin::Shipped;
    return CsvOrigin::None;
}

}  // namespace kagi
