/*
 * Fills a record from name and value pairs through the virtual SetField; the version here knows
 * only Id and logs other names.
 */
#include "data/CsvEntity.h"

#include "engine/log/Log.h"

namespace kagi {

bool CsvEntity::Load(const std::vector<std::pair<std::string, std::string>>& param) {
    bool parsed = true;
    // A name that comes twice is stored twice, so the last value that parses stays.
    for (const auto& [key, value] : param) {
        if (!SetField(key, value)) parsed = false;
    }
    return parsed;
}

bool CsvEntity::SetField(std::string_view key, std::string_view value) {
    if (key == "Id") {
        Id.assign(value);
        return true;
    }
    WarnUnknownColumn(key);
    return true;
}

void CsvEntity::WarnUnknownColumn(std::string_view key) { Log::Warning(std::string(key) + "\tが定義されていません"); }

void CsvEntity::ErrorUnsupported(std::string_view typeName) { Log::Error("Undefine:" + std::string(typeName)); }

}  // namespace kagi
