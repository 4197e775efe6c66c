/*
 * Builds the paths of a table's shipped text and saved file, and words a column kind for messages.
 */
#include "data/CsvSource.h"

#include "engine/storage/Storage.h"

namespace kagi {

std::string CsvSource::ShippedPath(std::string_view name) { return "Data/" + std::string(name); }

std::string CsvSource::SavedPath(std::string_view name) { return (Storage::DataFolder() / std::string(name)).string(); }

const char* CsvSource::KindName(CsvKind kind) {
    switch (kind) {
        case CsvKind::Bool: return "truth value (True or False)";
        case CsvKind::Int32: return "whole number";
        case CsvKind::Float:
        case CsvKind::Double: return "number";
        // Kinds without a case of their own, Unsupported among them, get this neutral word.
        default: return "value";
    }
}

}  // namespace kagi
